#pragma once

#include "Prelude.h"
#include "engine/ui/Button.h"

namespace tamro {

// A button that repeats an action while it is held: first after half a second, then faster down to its long-tap time.
class LTButton final : public Fluent<LTButton, Button> {
public:
    using Func = std::function<void()>;

    static Ref<LTButton> create() { return make<LTButton>(); }

    void setLongTapFunc(Func func) { _longTapFunc = std::move(func); }
    // One of these two is called in every frame.
    void setOnPressStateChangedToNormalFunc(Func func) { _toNormalFunc = std::move(func); }
    void setOnPressStateChangedToPressedFunc(Func func) { _toPressedFunc = std::move(func); }

    float getLongTapTime() const { return _longTapTime; }
    void setLongTapTime(float seconds) { _longTapTime = seconds; }
    // The pace that a hold has reached carries over to the next, until the owner resets it.
    void resetTmpTapTime() { _tmpTapTime = kFirstInterval; }

private:
    static constexpr float kFirstInterval = 0.5f;

    void onEnter() override { scheduleUpdate(); }
    void update(float seconds) override;

    Func _longTapFunc;
    Func _toNormalFunc;
    Func _toPressedFunc;
    float _elapsed = 0;
    float _longTapTime = kFirstInterval;
    float _tmpTapTime = kFirstInterval;
};

} // namespace tamro
