#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// A text, anchored at its centre and drawn in the node's colour. Its size is always that of its laid-out lines; with
// a line width, it is that wide.
class Label : public Fluent<Label, Node> {
public:
    // An empty font file means the system font.
    static Ref<Label> create(std::string text, float fontSize, std::string_view fontFile = {});
    static Ref<Label> fromBitmapFont(std::string text, std::string_view fontFile);

    const std::string& text() const;
    void setText(std::string text);

    Label& wrapped(float lineWidth);
    Label& aligned(TextAlign alignment);
    Label& spaced(float letterSpacing);
};

} // namespace engine
