#pragma once

#include "engine/render/Coverage.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"

#include <future>
#include <map>
#include <vector>

namespace engine {

// A texture as the GPU holds it. Each level is a GL texture of its own, as the draw list has chosen among them already.
struct GpuTexture {
    std::vector<gl::Texture> levels; // none, if its file could not be decoded
    Coverage coverage;
};

// A texture's pixels, ready to be uploaded.
struct DecodedTexture {
    std::vector<Image> levels;
    Coverage coverage;
};

// The new texture is left bound.
gl::Texture upload(const Image& image);

// The GPU's copies of the textures that exist. Decoded pixels are kept only until they are uploaded.
class GpuTextures {
public:
    // Starts to decode the texture's file on another thread.
    void prepare(const TextureRef& texture);

    // Uploads some of what has been decoded meanwhile, and frees the copies of textures that are gone.
    void tidy();

    // Brings the copy up to date, waiting for the decoder if need be. A drawing must have been given to `put`.
    const GpuTexture& fetch(const TextureRef& texture);

    bool has(const TextureRef& texture) const { return _entries.contains(texture); }
    void put(const TextureRef& texture, Image premultiplied);

private:
    struct Entry {
        std::future<DecodedTexture> decoding;
        GpuTexture copy;
    };

    std::map<std::weak_ptr<Texture>, Entry, std::owner_less<>> _entries;
};

} // namespace engine
