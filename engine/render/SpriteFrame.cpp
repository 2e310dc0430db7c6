/*
 * Makes sprite frames from whole textures, from drawn lists and from sheets, each a picture with a
 * property list. A sheet is registered only once its texture and all of its frames are sound, so a
 * bad one leaves the cache unchanged. The cache keeps frames by name for lookup and by sheet for
 * removal, and the two must be kept in step.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

FrameRef wholeOf(const TextureRef& texture, std::string_view name)
{
    const Rect whole = Rect::of(texture->size());
    return std::make_shared<SpriteFrame>(SpriteFrame{std::string(name), texture, whole.size(), whole, whole});
}

FrameRef readFrame(const std::string& name, const Value& entry, const TextureRef& texture)
{
    const auto number = [&entry](std::string_view key) { return static_cast<float>(entry[key].asInt()); };
    const Size size{number("sourceWidth"), number("sourceHeight")};
    const Rect region{number("x"), number("y"), number("width"), number("height")};
    // The sheet measures offsets from the top, while `Rect` counts from the bottom. With a source
    // height of 100, an offset of 10 and a region 30 high, y is 100 - 10 - 30 = 60.
    const Rect trimmed = Rect::of({number("offsetX"), size.height - number("offsetY") - region.height}, region.size());
    // The last test holds only if the trimmed part lies wholly within the source size, as the
    // intersection would otherwise be smaller.
    if (Rect::of(size).empty() || !texture->holds(region) || trimmed.intersection(Rect::of(size)) != trimmed)
        return nullptr;
    return std::make_shared<SpriteFrame>(SpriteFrame{name, texture, size, trimmed, region});
}

// Nothing, unless every frame is sound.
std::vector<FrameRef> readFrames(const Value& entries, const TextureRef& texture)
{
    std::vector<FrameRef> frames;
    for (const auto& [name, entry] : entries.asDictionary()) {
        if (!frames.emplace_back(readFrame(name, entry, texture)))
            return {};
    }
    return frames;
}

std::string textureFileOf(std::string_view sheet)
{
    return fmt::format("{}.png", sheet);
}

} // namespace

FrameRef frameNamed(std::string_view name)
{
    FrameRef frame = SpriteFrameCache::get().find(name);
    if (!frame)
        LOG_ASSERTION("the frame {} is missing", name);
    return frame;
}

FrameRef frameFromFile(std::string_view file)
{
    const TextureRef texture = TextureCache::get().load(file);
    // Makes a new frame on each call and does not register it, so `SpriteFrameCache::find` will
    // not know it by this call.
    return texture ? wholeOf(texture, file) : nullptr;
}

FrameRef renderToFrame(Size size, const std::function<void(DrawList&)>& draw)
{
    auto drawing = std::make_shared<DrawList>();
    // One pixel per point. `draw` runs at once, but the pixels are made when a renderer first
    // fetches the texture, which shares ownership of the list until then.
    drawing->reset(Rect::of(size), 1);
    draw(*drawing);
    drawing->finish();
    return wholeOf(std::make_shared<Texture>(drawing->pixelSize(), drawing), {});
}

void SpriteFrameCache::addSheet(std::string_view sheet)
{
    if (hasSheet(sheet))
        return;
    const TextureRef texture = TextureCache::get().load(textureFileOf(sheet));
    const Value root = loadPlist(fmt::format("{}.plist", sheet));
    if (!texture || root.isNull())
        return;

    const Value& entries = root["frames"];
    std::vector<FrameRef> frames = readFrames(entries, texture);
    // One bad frame empties the whole result, so the counts differ: 3 entries against 0 frames.
    if (!entries.is<Value::Dictionary>() || frames.size() != entries.asDictionary().size()) {
        LOG_ASSERTION("the sheet {}.plist is malformed", sheet);
        return;
    }
    // A name already taken now leads to the newer frame, while the older sheet still holds its
    // own.
    for (const FrameRef& frame : frames)
        _frames.insert_or_assign(frame->name, frame);
    _sheets.emplace(sheet, std::move(frames));
}

void SpriteFrameCache::removeSheet(std::string_view sheet)
{
    TextureCache::get().remove(textureFileOf(sheet));
    const auto found = _sheets.find(sheet);
    if (found == _sheets.end())
        return;
    for (const FrameRef& frame : found->second) {
        // Another sheet may have replaced this name since, and its frame must stay. So the
        // pointers are compared, not the names.
        if (find(frame->name) == frame)
            _frames.erase(frame->name);
    }
    // Comes last, as the loop reads the frames that this entry owns. Frames still held elsewhere
    // live on.
    _sheets.erase(found);
}

FrameRef SpriteFrameCache::find(std::string_view name) const
{
    const auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

} // namespace engine
