/*
 * Keeps the GL copies of textures, with the slow decoding done on other threads. `prepare` starts
 * a decoder, `tidy` uploads finished results a few at a time, and `fetch` waits for one that is
 * needed now. The decoding threads handle pixels and make no GL calls; uploads happen on the
 * thread that calls `tidy`, `fetch` or `put`. A canvas has no decoder, and its changed rows are
 * sent when it is fetched.
 */
#include "engine/render/GpuTextures.h"

#include "engine/core/Log.h"

#include <SDL_thread.h>

namespace engine {
namespace {

constexpr auto kUploadTimePerFrame = std::chrono::milliseconds(8);

DecodedTexture levelsOf(Image premultiplied)
{
    // Must be taken before the image is moved into the levels.
    Coverage coverage(premultiplied);
    std::vector<Image> levels;
    levels.push_back(std::move(premultiplied));
    while (levels.size() < Texture::kMaxLevels)
        levels.push_back(levels.back().halved());
    return {std::move(levels), std::move(coverage)};
}

// Runs on a thread of its own.
DecodedTexture decodeLevels(const std::filesystem::path& path)
{
    std::optional<Image> image = Image::load(path);
    SDL_TLSCleanup(); // SDL frees its error text only on threads that it started
    if (!image) {
        LOG_ASSERTION("the picture {} is malformed", path.string());
        // A result without levels still counts as decoded, so later fetches do not try the file
        // again.
        return {};
    }
    image->premultiply();
    return levelsOf(std::move(*image));
}

GpuTexture uploadLevels(DecodedTexture decoded)
{
    GpuTexture copy{.coverage = std::move(decoded.coverage)};
    for (const Image& level : decoded.levels)
        copy.levels.push_back(upload(level));
    return copy;
}

void uploadChanges(Texture::Canvas& canvas, GpuTexture& copy)
{
    // Both marks are reset even when the whole canvas is uploaded below, so no change is sent
    // twice.
    const int first = std::exchange(canvas.firstChangedRow, 0);
    const int end = std::exchange(canvas.endChangedRow, 0);
    if (copy.levels.empty()) {
        copy.levels.push_back(upload(canvas.image));
    } else if (first < end) {
        glBindTexture(GL_TEXTURE_2D, copy.levels.front());
        // Whole rows lie one after another in memory, so one pointer is enough: a change from row
        // 10 to 14 sends 4 rows.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, canvas.image.width(), end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                        &canvas.image.at(0, first));
    }
}

} // namespace

gl::Texture upload(const Image& image)
{
    gl::Texture texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, image.width(), image.height());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels().data());
    // GL's default filter for shrinking chooses among mipmaps, but this texture has a single
    // level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GpuTextures::prepare(const TextureRef& texture)
{
    const auto [entry, isNew] = _entries.try_emplace(texture);
    // `std::async` copies the path, so the texture may go away while its file is being decoded.
    // `isNew` keeps a second call from starting another decoder.
    if (const auto* path = texture->source<std::filesystem::path>(); path && isNew)
        entry->second.decoding = std::async(std::launch::async, decodeLevels, *path);
}

void GpuTextures::tidy()
{
    // Erasing an entry whose decoder still runs waits for it, as the destructor of a future from
    // `std::async` does.
    std::erase_if(_entries, [](const auto& entry) { return entry.first.expired(); });
    const auto deadline = std::chrono::steady_clock::now() + kUploadTimePerFrame;
    for (auto& [texture, entry] : _entries) {
        if (entry.decoding.valid() && entry.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            entry.copy = uploadLevels(entry.decoding.get());
            // Checked after an upload, so each call makes progress even if a single texture takes
            // longer than the limit.
            if (std::chrono::steady_clock::now() > deadline)
                return;
        }
    }
}

const GpuTexture& GpuTextures::fetch(const TextureRef& texture)
{
    auto found = _entries.find(texture);
    if (found == _entries.end()) {
        prepare(texture);
        found = _entries.find(texture);
    }
    Entry& entry = found->second;
    // `get` blocks until the decoder is done and leaves the future invalid, so a result is
    // uploaded once.
    if (entry.decoding.valid())
        entry.copy = uploadLevels(entry.decoding.get());
    else if (auto* canvas = texture->source<Texture::Canvas>())
        uploadChanges(*canvas, entry.copy);
    return entry.copy;
}

void GpuTextures::put(const TextureRef& texture, Image premultiplied)
{
    _entries[texture].copy = uploadLevels(levelsOf(std::move(premultiplied)));
}

} // namespace engine
