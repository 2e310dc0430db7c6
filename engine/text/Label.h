#pragma once

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Font;

// A text, anchored at its centre and drawn in the node's colour. Its size is always that of its laid-out lines; with
// a line width, it is that wide.
class Label : public Fluent<Label, Node> {
public:
    // An empty font file means the system font.
    static Ref<Label> create(std::string text, float fontSize, std::string_view fontFile = {});
    static Ref<Label> fromBitmapFont(std::string text, std::string_view fontFile);

    Label(std::string text, Font& font, float fontSize);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    float fontSize() const { return _fontSize; }

    Label& wrapped(float lineWidth);
    Label& aligned(TextAlign alignment);
    Label& spaced(float letterSpacing);

    // The characters of its text that its font cannot show.
    std::u32string missingGlyphs() const;

protected:
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    Label& layOutText();

    std::string _text;
    Font& _font;
    float _fontSize;
    TextStyle _style;
    TextLayout _layout;
    float _lastPixelsPerUnit = 0;
};

} // namespace engine
