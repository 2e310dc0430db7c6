#pragma once

#include "engine/platform/Window.h"

union SDL_Event;

namespace engine {

// Hands a mouse, finger, key or text event to the director. Any other event is ignored.
void deliverInput(const SDL_Event& event, const Window& window);

// Keeps the system's input method on, and beside the field, exactly while a text field has the focus.
void followTextFocus(const Window& window);

} // namespace engine
