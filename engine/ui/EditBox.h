#pragma once

#include "engine/input/TextField.h"

namespace engine {

class Label;
class Sprite;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin() = 0;
    virtual void editBoxEditingDidEnd() = 0;
    virtual void editBoxTextChanged(const std::string& text) = 0;
    virtual void editBoxReturn() = 0;
};

// One line of text to edit, anchored at its centre. A tap gives it the keyboard, and Enter or the back key ends that.
class EditBox : public Fluent<EditBox, TextField> {
public:
    static Ref<EditBox> create(Size size, std::string_view backgroundFrame, Color textColor, std::size_t maxCharacters);

    EditBox(Size size, std::string_view backgroundFrame, Color textColor, std::size_t maxCharacters);

    // The bytes as they were entered, which need not be valid UTF-8.
    const std::string& text() const { return _text; }
    void setText(std::string text);

    // The delegate must outlive the box, as its window does.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }

    void textEntered(std::string_view text) override;
    void textComposed(std::string_view text) override;
    void focusChanged(bool focused) override;

protected:
    void touchEnded(const Touch& touch) override;
    bool keyPressed(Key key) override;

private:
    float widthOf(std::string text) const;
    void moveCaret(std::size_t place);
    void erase(std::size_t from, std::size_t to);
    void edited();
    void refresh();

    std::string _text;
    std::string _composition;
    std::size_t _caretPlace = 0; // in bytes, between two characters
    std::size_t _maxCharacters;
    float _fontSize;
    EditBoxDelegate* _delegate = nullptr;
    Label* _label;
    Sprite* _underline;
    Sprite* _caret;
};

} // namespace engine
