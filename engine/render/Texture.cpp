/*
 * Keeps loaded textures by file name, so that a repeated request gives the same object. Loading
 * measures the file and stores its path in the texture, and a renderer that exists is then asked
 * to prepare it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

void Texture::Canvas::markChanged(int firstRow, int endRow)
{
    // Equal ends mean that no row has changed. The end is excluded, and the range grows to span
    // both changes: 3 to 5 and then 10 to 12 give 3 to 12.
    const bool clean = firstChangedRow == endChangedRow;
    firstChangedRow = clean ? firstRow : std::min(firstChangedRow, firstRow);
    endChangedRow = clean ? endRow : std::max(endChangedRow, endRow);
}

bool Texture::holds(const Rect& region) const
{
    return region.x >= 0 && region.y >= 0 && region.width >= 0 && region.height >= 0 &&
           region.right() <= size().width && region.top() <= size().height;
}

TextureRef TextureCache::load(std::string_view file)
{
    if (const auto found = _textures.find(file); found != _textures.end())
        return found->second;

    const auto path = Files::get().find(file);
    const auto size = path ? Image::measure(*path) : std::nullopt;
    if (!size) {
        LOG_ASSERTION("the picture {} is {}", file, path ? "malformed" : "missing");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(*size, *path);
    if (Renderer::exists())
        Renderer::get().prepare(texture);
    _textures.emplace(file, texture);
    return texture;
}

void TextureCache::remove(std::string_view file)
{
    _textures.erase(std::string(file));
}

void TextureCache::forgetMoved()
{
    std::erase_if(_textures, [](auto& entry) {
        const auto* path = entry.second->template source<std::filesystem::path>();
        // A name that no longer leads to a file differs from the stored path too, and is
        // forgotten.
        return path && Files::get().find(entry.first) != *path;
    });
}

std::string fileBeside(std::string_view file, std::string_view name)
{
    return std::filesystem::path(file).replace_filename(name).string();
}

} // namespace engine
