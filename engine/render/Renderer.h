#pragma once

#include "engine/core/Service.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class DrawList;

// Draws finished lists. An OpenGL ES 3 context with a stencil buffer must be current for as long as it exists. It may
// come and go at any time: a new one fetches the textures again.
class Renderer : public Service<Renderer> {
public:
    Renderer();
    ~Renderer();

    // Draws onto the window, which is `surface` pixels large. The list's visible area is centred in it, on black.
    void draw(const DrawList& list, PixelSize surface);

    // What `draw` would show on a surface of the list's own size.
    Image capture(const DrawList& list);

    // Starts to decode a texture in the background, so that it is ready by the time that it is drawn.
    void prepare(const TextureRef& texture);

    // Waits until everything asked of the GPU has been done.
    void finish();

private:
    class Backend;
    std::unique_ptr<Backend> _backend;
};

} // namespace engine
