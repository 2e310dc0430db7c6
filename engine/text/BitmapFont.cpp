/*
 * Reads a plain-text font description line by line and draws its ready-made glyphs from one
 * texture. The constructor feeds `readLine`, which takes the lines in any order, and judges the
 * result only at the end. A font that fails loses its glyphs, so `has` turns down every character
 * and `draw` never touches the texture.
 */
#include "engine/text/BitmapFont.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {

// The value of `key=value` or `key="value"` in a line.
std::string_view field(std::string_view line, std::string_view key)
{
    // The leading space keeps `x` from matching the end of a longer key.
    const std::string lead = fmt::format(" {}=", key);
    const std::size_t start = line.find(lead);
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start + lead.size());
    return line.starts_with('"') ? line.substr(1, line.find('"', 1) - 1) : line.substr(0, line.find(' '));
}

int integer(std::string_view line, std::string_view key)
{
    const std::string_view text = field(line, key);
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

BitmapFont::BitmapFont(std::string_view file)
{
    const auto text = Files::get().read(file);
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);)
        readLine(line, file);
    if (!isSound()) {
        LOG_ASSERTION("the font {} is {}", file, text ? "malformed" : "missing");
        _glyphs.clear();
    }
}

void BitmapFont::draw(DrawList& list, const TextRun& run)
{
    for (const auto& [code, corner] : run.layout.letters) {
        if (!has(code))
            continue;
        const auto& [region, offset, advance] = _glyphs[code];
        // The layout's corner is the lower left of the line, y up, but offsets count down from its
        // top. With a line height of 40, an offset of 6 and a glyph 30 high, the box starts 4
        // above the corner.
        const Rect box = Rect::of(corner + Vec2{offset.x, _lineHeight - offset.y - region.height}, region.size());
        list.addPatches(_texture, std::array{Patch::over(region, box)}, run.toWorld, run.paint);
    }
}

void BitmapFont::readLine(std::string_view line, std::string_view file)
{
    const auto number = [line](std::string_view key) { return static_cast<float>(integer(line, key)); };
    // The space after each tag matters: a line that starts with `chars` must not pass for a
    // `char`.
    if (line.starts_with("common ")) {
        _lineHeight = number("lineHeight");
    } else if (line.starts_with("page ")) {
        _texture = TextureCache::get().load(fileBeside(file, field(line, "file")));
    } else if (line.starts_with("char ")) {
        _glyphs[static_cast<char32_t>(integer(line, "id"))] = {
            {number("x"), number("y"), number("width"), number("height")},
            {number("xoffset"), number("yoffset")},
            number("xadvance")};
    }
}

bool BitmapFont::isSound() const
{
    // The texture is tested first, as the last check relies on it.
    return _texture && _lineHeight > 0 && !_glyphs.empty() &&
           std::ranges::all_of(_glyphs, [this](const auto& entry) { return _texture->holds(entry.second.region); });
}

} // namespace engine
