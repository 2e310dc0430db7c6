#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node that can hold the keyboard's focus. While it does, keys go to it before the scene.
class TextField : public Node {
public:
    virtual void textEntered(std::string_view text) = 0;
    // What an input method has put together so far; it is not yet part of the text.
    virtual void textComposed(std::string_view text) = 0;
    virtual void focusChanged(bool focused) = 0;
};

} // namespace engine
