/*
 * Turns picture sources into complete SVG documents, one for each frame. The constructor gathers
 * styles, colours, shared parts and frames; `compose` then fills in values, drops the elements of
 * other frames, copies in the parts that are referred to, embeds other frames as data URIs and
 * resolves colours. The order matters, because each step works on what earlier ones left or
 * brought in. Composing changes no member, and embedded frames go through the same path by
 * recursion.
 */
#include "bake/core/Pictures.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace bake {
namespace {

constexpr std::string_view kFrameScheme = "frame:";
// Begins a tag that names an enclosing frame. `embedPictures` uses these to notice circles, and
// `data-if` can test them like other tags.
constexpr const char* kEmbeddedIn = "embedded-in-";

pugi::xml_document parse(const std::string& svg, const Path& source)
{
    pugi::xml_document document;
    if (const auto result = document.load_buffer(svg.data(), svg.size()); !result) {
        const auto line = 1 + std::count(svg.begin(), svg.begin() + std::min(result.offset, std::ssize(svg)), '\n');
        throw Fault(fmt::format("{}:{}", source.string(), line), result.description());
    }
    return document;
}

// Visits `node` and every element below it.
template <class Visit>
void forEachElement(pugi::xml_node node, const Visit& visit)
{
    visit(node);
    for (const auto child : node.children()) {
        if (child.type() == pugi::node_element)
            forEachElement(child, visit);
    }
}

// Each text that lies between `open` and the next `close`.
std::vector<std::string> textsBetween(std::string_view text, std::string_view open, char close)
{
    std::vector<std::string> found;
    for (auto at = text.find(open); at != std::string_view::npos; at = text.find(open, at)) {
        at += open.size();
        // Without a closing character the length is far too large, and `substr` cuts it to the
        // rest of the text.
        found.emplace_back(text.substr(at, text.find(close, at) - at));
    }
    return found;
}

// One matching word is enough in either list: `data-if="ja big"` keeps an element for a frame
// tagged "ja", and `data-unless="ja"` drops it. A missing `data-unless` reads as an empty list and
// matches nothing.
bool belongsIn(const Frame& frame, pugi::xml_node element)
{
    const auto namesFrame = [&](pugi::xml_attribute list) {
        return std::ranges::any_of(split(list.value()),
                                   [&](const auto& tag) { return tag == frame.name || frame.tags.contains(tag); });
    };
    const auto condition = element.attribute("data-if");
    return (!condition || namesFrame(condition)) && !namesFrame(element.attribute("data-unless"));
}

void dropOtherVariants(pugi::xml_node parent, const Frame& frame)
{
    for (auto child = parent.first_child(); child;) {
        // Fetched first, because a removed child no longer leads to its sibling. `parent` itself
        // is not tested, just what is below it.
        const auto next = child.next_sibling();
        if (belongsIn(frame, child))
            dropOtherVariants(child, frame);
        else
            parent.remove_child(child);
        child = next;
    }
}

// Notes the ids that `tree` defines, and those that it refers to.
void collectIds(pugi::xml_node tree, std::set<std::string>& defined, std::vector<std::string>& wanted)
{
    // A link such as "#sun" refers to one id, while other attributes, such as `style`, may hold
    // several of the form url(#sun).
    forEachElement(tree, [&](pugi::xml_node element) {
        for (const auto attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            const std::string_view value = attribute.value();
            if (name == "id")
                defined.emplace(value);
            else if (name.ends_with("href") && value.starts_with('#'))
                wanted.emplace_back(value.substr(1));
            else
                std::ranges::move(textsBetween(value, "url(#", ')'), std::back_inserter(wanted));
        }
    });
}

// Percentages inside a <symbol> should count from the size of its <use>, but the renderer only knows of view boxes.
void giveViewBox(pugi::xml_node use)
{
    // A <use> of 40 by 20 is wrapped in an <svg> with the view box "0 0 40 20". Position and size
    // move to the wrapper, or they would be applied twice, and visible overflow undoes the
    // clipping that a nested <svg> has by default.
    auto box = use.parent().insert_child_before("svg", use);
    const auto viewBox = fmt::format("0 0 {} {}", use.attribute("width").value(), use.attribute("height").value());
    box.append_attribute("viewBox") = viewBox.c_str();
    box.append_attribute("overflow") = "visible";
    for (const char* name : {"x", "y", "width", "height"}) {
        box.append_copy(use.attribute(name));
        use.remove_attribute(name);
    }
    box.append_move(use);
}

void stretchSymbols(pugi::xml_node root)
{
    // Must follow `addParts`, as shared symbols are found only once they are copied in. Each query
    // is complete before its nodes are handled, so wrapping them does not disturb the loop.
    for (const auto& symbol : root.select_nodes("//symbol[not(@viewBox)]")) {
        const auto uses =
            fmt::format("//use[@href='#{}' and @width and @height]", symbol.node().attribute("id").value());
        for (const auto& use : root.select_nodes(uses.c_str()))
            giveViewBox(use.node());
    }
}

std::string textOf(pugi::xml_node node)
{
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

std::string withValues(std::string text, const Frame& frame)
{
    // The format string yields one brace on either side: with n=3, the text "{n}" becomes "3".
    for (const auto& [key, value] : frame.values)
        text = replaceAll(std::move(text), fmt::format("{{{}}}", key), value);
    return text;
}

std::string dataUri(const std::string& svg)
{
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(svg.data()), svg.size()), g_free);
    return std::string("data:image/svg+xml;base64,") + encoded.get();
}

} // namespace

// Takes entries parted by semicolons: "day sunny x=3; night" gives a frame "day" with the tag
// "sunny" and the value 3 for {x}, and a plain frame "night". The source is parsed before any
// value is filled in, so it must be well-formed XML with its {key} marks in place.
std::vector<Frame> framesOf(const Path& source)
{
    const auto document = parse(readFile(source), source);
    std::vector<Frame> frames;
    for (const auto& entry : split(document.document_element().attribute("data-frames").value(), ";")) {
        const auto words = split(entry);
        if (words.empty())
            continue;
        auto& frame = frames.emplace_back(Frame{source, words.front()});
        for (auto word = words.begin() + 1; word != words.end(); ++word) {
            // Splits at the first sign, so a value may itself contain "=", but no space or
            // semicolon.
            if (const auto sign = word->find('='); sign != std::string::npos)
                frame.values[word->substr(0, sign)] = word->substr(sign + 1);
            else
                frame.tags.insert(*word);
        }
    }
    if (frames.empty())
        frames.push_back({source, source.stem().string()});
    return frames;
}

Pictures::Pictures(const Path& folder)
{
    for (const auto& file : listFiles(folder / "parts", ".css"))
        loadStyle(file);
    for (const auto& file : listFiles(folder, ".svg")) {
        // The listing goes down into subfolders, so files of shared parts turn up here too and
        // must not become frames.
        if (*file.lexically_relative(folder).begin() == "parts") {
            loadParts(file);
            continue;
        }
        for (const auto& frame : framesOf(file))
            _frames.emplace(frame.name, frame);
    }
}

void Pictures::loadStyle(const Path& file)
{
    const std::string style = readFile(file);
    for (const auto& line : split(style, "\n")) {
        // A line "--sky: #aaf;" gives "--sky" and "#aaf". A colour must therefore be a single word
        // and its name must open the line. Other lines count just as style.
        const auto words = split(line, " :;");
        if (words.size() < 2 || !words[0].starts_with("--"))
            continue;
        const std::string name = words[0].substr(2);
        if (!_colours.emplace(name, words[1]).second)
            throw Fault(file, "the colour " + name + " is already defined");
    }
    _style += style;
}

void Pictures::loadParts(const Path& file)
{
    // `_parts` keeps handles into these documents, so they must live as long as it does. A deque
    // does not move its elements when it grows at the end.
    const auto root = _partFiles.emplace_back(parse(readFile(file), file)).document_element();
    for (const auto holder : {root, root.child("defs")}) {
        for (const auto part : holder.children()) {
            const std::string id = part.attribute("id").value();
            if (!id.empty() && !_parts.emplace(id, part).second)
                throw Fault(file, "there is already a part #" + id);
        }
    }
}

std::string Pictures::compose(const Frame& frame) const
{
    return compose(readFile(frame.source), frame);
}

std::string Pictures::compose(std::string svg, const Frame& frame) const
{
    // Values go in before parsing, so they can also complete ids, links and conditions.
    const auto document = parse(withValues(std::move(svg), frame), frame.source);
    auto root = document.document_element();
    // Dropping comes first, so that parts used only by other frames are not fetched. Embedding
    // follows the adding of parts, as these may contain pictures too.
    dropOtherVariants(root, frame);
    addParts(root, frame);
    stretchSymbols(root);
    embedPictures(root, frame);

    // The root's classes let style rules tell the frames apart. A tag is not a colour, hence the prefix.
    std::string classes = root.attribute("class").value();
    for (const auto& tag : frame.tags)
        classes += " is-" + tag;
    root.remove_attribute("class");
    root.append_attribute("class") = classes.c_str();

    std::string style;
    // A colour "sky" of #aaf gives the rules .sky{fill:#aaf} and .sky-line{stroke:#aaf}.
    for (const auto& [name, colour] : _colours)
        style += fmt::format(".{0}{{fill:{1}}}.{0}-line{{stroke:{1}}}", name, colour);
    root.prepend_child("style").text() = (_style + style).c_str();
    // Parts and styles came in after the first round of values and may hold {key} marks, so a
    // second round is needed. Embedded pictures are untouched by both replacements, because base64
    // has neither braces nor brackets.
    return withColours(withValues(textOf(root), frame), frame.source);
}

void Pictures::addParts(pugi::xml_node root, const Frame& frame) const
{
    std::set<std::string> defined;
    std::vector<std::string> wanted;
    collectIds(root, defined, wanted);
    auto definitions = root.prepend_child("defs");
    // Works through a growing list, since a part may refer to further parts. A copy's own id joins
    // `defined`, so parts that refer to each other are copied once and the loop ends.
    while (!wanted.empty()) {
        const std::string id = withValues(wanted.back(), frame);
        wanted.pop_back();
        if (defined.contains(id))
            continue;
        const auto part = _parts.find(id);
        if (part == _parts.end())
            throw Fault(frame.source, "there is no part #" + id);
        const auto copy = definitions.append_copy(part->second);
        // Variants go before the ids are collected, or references in dropped elements would pull
        // in parts for nothing.
        dropOtherVariants(copy, frame);
        collectIds(copy, defined, wanted);
    }
}

void Pictures::embedPictures(pugi::xml_node root, const Frame& frame) const
{
    forEachElement(root, [&](pugi::xml_node element) {
        auto link = element.attribute("href");
        if (!std::string_view(link.value()).starts_with(kFrameScheme))
            return;
        const std::string name = link.value() + kFrameScheme.size();
        const auto found = _frames.find(name);
        if (found == _frames.end())
            throw Fault(frame.source, "there is no frame " + name);
        // If a embeds b and b embeds a, then b is composed with the tag "embedded-in-a" and stops
        // here on meeting a again. Without this the recursion would not end.
        if (frame.tags.contains(kEmbeddedIn + name))
            throw Fault(frame.source, "the frame " + name + " contains itself");

        // Works on a copy, as the frames are shared between threads. The inner frame takes over
        // the language and the enclosing frames, but keeps its own values and gets none of the
        // outer one's other tags.
        Frame inner = found->second;
        for (const auto& tag : frame.tags) {
            if (tag.starts_with(kEmbeddedIn) || std::ranges::count(kLanguages, tag) > 0)
                inner.tags.insert(tag);
        }
        inner.tags.insert(kEmbeddedIn + frame.name);
        link = dataUri(compose(inner)).c_str();
    });
}

std::string Pictures::withColours(std::string text, const Path& source) const
{
    // The names are copied out before the text changes. A name that occurs twice is fully replaced
    // the first time, and its second turn finds nothing.
    for (const auto& name : textsBetween(text, "var(--", ')')) {
        const auto colour = _colours.find(name);
        if (colour == _colours.end())
            throw Fault(source, "there is no colour --" + name);
        text = replaceAll(std::move(text), fmt::format("var(--{})", name), colour->second);
    }
    return text;
}

} // namespace bake
