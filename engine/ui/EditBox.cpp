/*
 * Edits one line of UTF-8 text with a caret, a length limit and an input method's unfinished
 * composition. The text and the caret are kept in bytes, and `nextPlace` alone decides where a
 * character ends, so that moving, erasing, counting and hit testing agree even on malformed bytes.
 * User edits end in `edited`, which redraws and then tells the delegate; caret moves, composing
 * and `setText` only redraw. `refresh` derives the label, underline and caret from the stored
 * state, so it must follow every change to that state.
 */
#include "engine/ui/EditBox.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr float kPadding = 22;
constexpr float kStroke = 2;

bool continuesCharacter(char byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isControl(char byte)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for controls.
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// The place after the character that starts at `place`.
std::size_t nextPlace(std::string_view text, std::size_t place)
{
    const std::size_t limit = std::min(place + 4, text.size());
    // Moves at least one byte, so loops over malformed text still end, and at most four. From 0,
    // the bytes C3 A9 give 2.
    do
        ++place;
    while (place < limit && continuesCharacter(text[place]));
    // At the end of the text the step above overshoots by one, and this brings it back.
    return std::min(place, text.size());
}

std::size_t previousPlace(std::string_view text, std::size_t place)
{
    // Walks from the start, so that it finds the same boundaries as `nextPlace`. For a one-byte
    // character followed by a two-byte one, place 3 gives 1; place 0 gives 0.
    std::size_t previous = 0;
    while (nextPlace(text, previous) < place)
        previous = nextPlace(text, previous);
    return previous;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t place = 0; place < text.size(); place = nextPlace(text, place))
        ++count;
    return count;
}

} // namespace

Ref<EditBox> EditBox::create(Size size, std::string_view backgroundFrame, Color textColor, std::size_t maxCharacters)
{
    return make<EditBox>(size, backgroundFrame, textColor, maxCharacters);
}

EditBox::EditBox(Size size, std::string_view backgroundFrame, Color textColor, std::size_t maxCharacters)
    : _maxCharacters(maxCharacters), _fontSize(size.height / 2)
{
    anchored(anchor::kCentre).sized(size).setTouchEnabled(true);

    FrameRef background = frameNamed(backgroundFrame);
    // The middle third of the frame is the part given as the centre: a 90 by 60 frame gives a 30
    // by 20 rectangle at (30, 20).
    const Size third = background ? background->size * (1.0f / 3) : Size{};
    add(make<NineSlice>(std::move(background), Rect::of({third.width, third.height}, third), size)).centred();

    _label = &add(Label::create("", _fontSize)).anchored(anchor::kLeft).at(kPadding, size.height / 2).tinted(textColor);
    _underline = &add(Sprite::rectangle({}, textColor)).anchored(anchor::kLeft);
    _caret = &add(Sprite::rectangle({kStroke, _fontSize * 1.1f}, textColor)).hidden();
}

void EditBox::setText(std::string text)
{
    // Neither the character limit nor the delegate comes into play here.
    _text = std::move(text);
    moveCaret(_text.size());
}

void EditBox::textEntered(std::string_view text)
{
    _composition.clear();
    // The limit is tested before each character, so with 9 of 10 used, "abc" adds only "a".
    // Controls are skipped without using up room.
    for (std::size_t place = 0; place < text.size() && characterCount(_text) < _maxCharacters;) {
        const std::string_view character = text.substr(place, nextPlace(text, place) - place);
        place += character.size();
        if (!isControl(character.front())) {
            _text.insert(_caretPlace, character);
            _caretPlace += character.size();
        }
    }
    edited();
}

void EditBox::textComposed(std::string_view text)
{
    // Kept apart from `_text`, so it is shown but neither counted nor reported until it is
    // entered.
    _composition = text;
    refresh();
}

void EditBox::focusChanged(bool focused)
{
    _composition.clear();
    refresh();
    if (_delegate && focused)
        _delegate->editBoxEditingDidBegin();
    else if (_delegate)
        _delegate->editBoxEditingDidEnd();
}

void EditBox::touchEnded(const Touch& touch)
{
    Director::get().setTextFocus(this);

    const float x = localPoint(touch.location).x - kPadding;
    const auto distanceTo = [&](std::size_t place) { return std::abs(widthOf(_text.substr(0, place)) - x); };
    std::size_t place = 0;
    // Steps right while the next boundary is no farther from the tap. With boundaries at 0, 10 and
    // 20 and a tap at 14, it stops at 10. On a tie it goes on, which also carries it past
    // characters of no width.
    while (place < _text.size() && distanceTo(nextPlace(_text, place)) <= distanceTo(place))
        place = nextPlace(_text, place);
    moveCaret(place);
}

bool EditBox::keyPressed(Key key)
{
    // The input method has the keys while it composes.
    if (!_composition.empty())
        return true;

    switch (key) {
    case Key::Left:
        moveCaret(previousPlace(_text, _caretPlace));
        break;
    case Key::Right:
        moveCaret(nextPlace(_text, _caretPlace));
        break;
    case Key::Home:
        moveCaret(0);
        break;
    case Key::End:
        moveCaret(_text.size());
        break;
    case Key::Backspace:
        // With the caret at the start both places are 0, so nothing is removed.
        erase(previousPlace(_text, _caretPlace), _caretPlace);
        break;
    case Key::Delete:
        erase(_caretPlace, nextPlace(_text, _caretPlace));
        break;
    case Key::Enter:
        if (_delegate)
            _delegate->editBoxReturn();
        // The delegate hears of Enter first, and then the box gives up the focus as it does for
        // Back.
        [[fallthrough]];
    case Key::Back:
        Director::get().setTextFocus(nullptr);
        break;
    }
    return true;
}

float EditBox::widthOf(std::string text) const
{
    // Measures with a throwaway label of the same font size, so widths match what `_label` shows.
    return Label::create(std::move(text), _fontSize)->width();
}

void EditBox::moveCaret(std::size_t place)
{
    _caretPlace = place;
    refresh();
}

void EditBox::erase(std::size_t from, std::size_t to)
{
    _text.erase(from, to - from);
    // Right for both keys: Backspace moves the caret to the start of the gap, and for Delete it is
    // already there.
    _caretPlace = from;
    edited();
}

void EditBox::edited()
{
    refresh();
    if (_delegate)
        _delegate->editBoxTextChanged(_text);
}

void EditBox::refresh()
{
    const std::string before = _text.substr(0, _caretPlace);
    _label->setText(before + _composition + _text.substr(_caretPlace));

    // If the text before the caret is 40 wide and the composition 30, the underline runs from 62
    // to 92 and the caret stands at 92. Without a composition the underline has no width.
    const float compositionStart = kPadding + widthOf(before);
    const float caretX = kPadding + widthOf(before + _composition);
    _underline->sized({caretX - compositionStart, kStroke}).at(compositionStart, (height() - _fontSize) / 2 - kStroke);

    // Each change restarts the blinking, so that the caret stays lit while the player types.
    const bool focused = Director::get().textFocus() == this;
    _caret->at(caretX, height() / 2).hidden(!focused).stopAllActions();
    if (focused)
        _caret->run(sequence(delay(0.5f), forever(blink(1, 1))));
}

} // namespace engine
