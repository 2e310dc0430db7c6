#include "widgets/LTButton.h"

namespace tamro {

void LTButton::update(float seconds)
{
    constexpr float kSpeedUp = 0.1f;

    if (!isPressed()) {
        if (_toNormalFunc)
            _toNormalFunc();
        return;
    }
    _elapsed += seconds;
    if (_elapsed > _tmpTapTime) {
        if (_tmpTapTime > _longTapTime)
            _tmpTapTime = std::max(_tmpTapTime - kSpeedUp, _longTapTime);
        _elapsed = 0;
        // A copy, because the action may give the button another.
        if (const Func action = _longTapFunc)
            action();
    }
    if (_toPressedFunc)
        _toPressedFunc();
}

} // namespace tamro
