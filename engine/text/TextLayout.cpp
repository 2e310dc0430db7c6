/*
 * Places the letters of a UTF-8 text on lines, with y up and the lowest line at 0. `layOut` builds
 * a `Galley`, which decodes the text and adds up its advances, then asks it for lines, split at
 * newlines and again at the line width, and has it place their letters from the top down. Widths
 * are differences of the same running sums, so wrapping can measure any stretch cheaply.
 */
#include "engine/text/TextLayout.h"

#include <linebreak.h>
#include <utf8.h>

#include <iterator>

namespace engine {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isSpace(char32_t code)
{
    return code == U' ' || code == U'\u3000';
}

// For each character, whether a line may end after it.
std::string findBreaks(const std::u32string& text)
{
    [[maybe_unused]] static const bool started = (init_linebreak(), true);
    const std::vector<utf32_t> codes(text.begin(), text.end());
    std::string breaks(text.size(), LINEBREAK_NOBREAK);
    // English differs from the default only in telling opening quotes from closing ones, which suits Chinese too.
    set_linebreaks_utf32(codes.data(), codes.size(), "en", breaks.data());
    return breaks;
}

// A text with its characters measured.
class Galley {
public:
    Galley(std::string_view text, const TextStyle& style, const std::function<float(char32_t)>& advanceOf)
        : _text(decodeUtf8(text)), _style(style)
    {
        _pen.reserve(_text.size() + 1);
        _pen.push_back(0);
        // With advances of 10 and 20 and a spacing of 2, the pen stops are 0, 12 and 34. `widthOf`
        // takes off the spacing after the last character, which leaves 32.
        for (const char32_t code : _text)
            _pen.push_back(_pen.back() + (isInvisible(code) ? 0 : advanceOf(code) + style.letterSpacing));
        if (style.lineWidth > 0 && widthOf({0, _text.size()}) > style.lineWidth)
            _breaks = findBreaks(_text);
    }

    std::vector<Line> lines() const
    {
        std::vector<Line> lines;
        // The `<=` gives a text that is empty or ends in a newline a last, empty line: an `a` and
        // a newline give the ranges 0 to 1 and 2 to 2.
        for (std::size_t begin = 0; begin <= _text.size();) {
            const std::size_t end = std::min(_text.find(U'\n', begin), _text.size());
            wrap({begin, end}, lines);
            begin = end + 1;
        }
        return lines;
    }

    float widthOf(Line line) const
    {
        return line.begin == line.end ? 0 : std::max(0.0f, _pen[line.end] - _pen[line.begin] - _style.letterSpacing);
    }

    void place(Line line, Vec2 corner, std::vector<TextLayout::Letter>& letters) const
    {
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (!isSpace(_text[i]) && !isInvisible(_text[i]))
                letters.push_back({_text[i], corner + Vec2{_pen[i] - _pen[line.begin], 0}});
        }
    }

private:
    void wrap(Line rest, std::vector<Line>& lines) const
    {
        // Runs at least once, so that an empty line still takes up height.
        do {
            const std::size_t end = _breaks.empty() ? rest.end : endOfFirstLine(rest);
            Line line{rest.begin, end};
            // Trailing spaces are cut when wrapping, so that they do not shift centred or
            // right-aligned lines; the next line starts after them, at `end`.
            while (!_breaks.empty() && line.end > line.begin && isSpace(_text[line.end - 1]))
                --line.end;
            lines.push_back(line);
            rest.begin = end;
        } while (rest.begin < rest.end);
    }

    // Spaces may hang over the edge.
    std::size_t endOfFirstLine(Line rest) const
    {
        // With characters 10 wide and a line width of 35, "ab cd" overflows at `c` and is cut
        // after the space. A word with no break is cut before the character that overflows.
        // Starting one past `rest.begin` gives each line at least one character, however wide,
        // without which `wrap` would never end.
        std::size_t lastBreak = rest.begin;
        for (std::size_t i = rest.begin + 1; i < rest.end; ++i) {
            if (_breaks[i - 1] == LINEBREAK_ALLOWBREAK)
                lastBreak = i;
            if (!isSpace(_text[i]) && widthOf({rest.begin, i + 1}) > _style.lineWidth)
                return lastBreak > rest.begin ? lastBreak : i;
        }
        return rest.end;
    }

    std::u32string _text;
    TextStyle _style;
    std::vector<float> _pen; // before each character and after the last, were they all on one line
    std::string _breaks;     // empty if nothing needs wrapping
};

float shareOfSlack(TextAlign alignment)
{
    // With 30 to spare, a line starts at 0, 15 or 30.
    return alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Centre ? 0.5f : 1.0f;
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string codes;
    codes.reserve(text.size());
    while (!text.empty()) {
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        utf8::unchecked::utf8to32(text.begin(), invalid, std::back_inserter(codes));
        if (invalid == text.end())
            break;
        // Only one byte is skipped, so good text after a bad byte is kept, and two bad bytes give
        // two replacement characters.
        codes.push_back(U'\uFFFD');
        text = {invalid + 1, text.end()};
    }
    return codes;
}

bool isInvisible(char32_t code)
{
    // Control characters, newline among them, zero-width and direction marks, and variation
    // selectors: they take no width and need no glyph.
    return code < U' ' || (code >= U'\u200B' && code <= U'\u200F') || (code >= U'\uFE00' && code <= U'\uFE0F');
}

TextLayout layOut(std::string_view text, const TextStyle& style, const std::function<float(char32_t)>& advanceOf)
{
    const Galley galley(text, style, advanceOf);
    const std::vector<Line> lines = galley.lines();

    TextLayout layout{{style.lineWidth, style.lineHeight * static_cast<float>(lines.size())}};
    if (style.lineWidth <= 0) {
        for (const Line line : lines)
            layout.size.width = std::max(layout.size.width, galley.widthOf(line));
    }
    float bottom = layout.size.height;
    for (const Line line : lines) {
        // Three lines of height 20 have their bottoms at 40, 20 and 0.
        bottom -= style.lineHeight;
        const float slack = layout.size.width - galley.widthOf(line);
        galley.place(line, {slack * shareOfSlack(style.alignment), bottom}, layout.letters);
    }
    return layout;
}

} // namespace engine
