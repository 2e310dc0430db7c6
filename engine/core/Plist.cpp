/*
 * Converts between XML property lists and Value trees through pugixml. Reading descends from
 * `parsePlist` into `readElement`, which calls itself through the list and dictionary readers; a
 * null from any depth is passed up and voids the whole result. Writing walks the tree the other
 * way. For damaged text, `readableEntries` searches for keys without a full parse, and sends each
 * key and its value through `parsePlist` on their own.
 */
#include "engine/core/Plist.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <fmt/core.h>
#include <pugixml.hpp>
#include <utf8.h>

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

// Reading recurses, so a hostile file must not choose the depth.
constexpr int kDeepestNesting = 64;

// A null value stands for a malformed element: no well-formed one reads as null.
Value readElement(const pugi::xml_node& element, int depth);

Value readList(const pugi::xml_node& array, int depth)
{
    Value::List list;
    for (const pugi::xml_node& child : array) {
        // Nodes that are not elements, such as stray text, are skipped here and do not void the
        // list.
        if (child.type() != pugi::node_element)
            continue;
        if (list.emplace_back(readElement(child, depth + 1)).isNull())
            return {};
    }
    return list;
}

Value readDictionary(const pugi::xml_node& dict, int depth)
{
    Value::Dictionary dictionary;
    for (const pugi::xml_node& key : dict.children("key")) {
        // The value must come directly after its key. A key at the end has no sibling, and the
        // empty node then reads as null, as does a second key in a row.
        Value value = readElement(key.next_sibling(), depth + 1);
        if (value.isNull())
            return {};
        // When a key occurs twice, the later value wins.
        dictionary.insert_or_assign(key.text().get(), std::move(value));
    }
    return dictionary;
}

Value readElement(const pugi::xml_node& element, int depth)
{
    const std::string_view kind = element.name();
    // The root has depth 0, so depths 0 to 64 are read, and one element deeper makes the whole
    // list null.
    if (depth > kDeepestNesting)
        return {};
    // An empty element gives an empty text, which is not null and so stays valid. Data is kept as
    // its encoded text.
    if (kind == "string" || kind == "data" || kind == "date")
        return element.text().get();
    if (kind == "integer")
        return static_cast<std::int64_t>(element.text().as_llong());
    if (kind == "real")
        return Value(element.text().get()).asDouble(); // pugixml's own conversion follows the process's locale
    if (kind == "true" || kind == "false")
        return kind == "true";
    if (kind == "array")
        return readList(element, depth);
    if (kind == "dict")
        return readDictionary(element, depth);
    return {};
}

void writeElement(pugi::xml_node parent, const Value& value)
{
    if (value.is<Value::Dictionary>()) {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, entry] : value.asDictionary()) {
            dict.append_child("key").text() = key.c_str();
            writeElement(dict, entry);
        }
    } else if (value.is<Value::List>()) {
        const pugi::xml_node array = parent.append_child("array");
        for (const Value& entry : value.asList())
            writeElement(array, entry);
    } else if (value.is<bool>()) {
        parent.append_child(value.asBool() ? "true" : "false");
    } else {
        // A null value has no element of its own: it is written as an empty string and reads back
        // as one.
        const char* kind = value.is<std::int64_t>() ? "integer" : value.is<double>() ? "real" : "string";
        parent.append_child(kind).text() = value.asString().c_str();
    }
}

// The element that starts `text`, after blanks, if it is a whole one of a single value.
std::string_view leadingScalar(std::string_view text)
{
    constexpr std::string_view kScalars[] = {"string", "integer", "real", "date", "data", "true", "false"};
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '<')
        return {};
    text.remove_prefix(start);
    // For a string element without attributes, the name ends where the tag does, at index 7, and
    // substr(1, 6) yields the name.
    const std::size_t nameEnd = text.find_first_of(" />", 1);
    const std::size_t tagEnd = text.find('>');
    if (tagEnd == std::string_view::npos ||
        std::ranges::find(kScalars, text.substr(1, nameEnd - 1)) == std::end(kScalars))
        return {};
    // A self-closing tag is complete in itself, so no closing tag is looked for.
    if (text[tagEnd - 1] == '/')
        return text.substr(0, tagEnd + 1);
    const std::string closing = fmt::format("</{}>", text.substr(1, nameEnd - 1));
    const std::size_t end = text.find(closing, tagEnd);
    // Another tag before the closing one means that this element was cut short. Taking it would
    // swallow the entries that follow.
    return end == std::string_view::npos || text.find('<', tagEnd) < end ? std::string_view()
                                                                         : text.substr(0, end + closing.size());
}

} // namespace

Value::Dictionary readableEntries(std::string_view text)
{
    constexpr std::string_view kOpening = "<key>";
    constexpr std::string_view kClosing = "</key>";
    Value::Dictionary entries;
    // Nesting is not tracked, so keys of inner dictionaries land in the same flat result. Moving
    // on by one character lets a key that starts inside a damaged one be found.
    for (std::size_t at = text.find(kOpening); at != std::string_view::npos; at = text.find(kOpening, at + 1)) {
        const std::size_t keyEnd = text.find(kClosing, at);
        if (keyEnd == std::string_view::npos)
            break;
        const std::string_view key = text.substr(at, keyEnd + kClosing.size() - at);
        const std::string_view value = leadingScalar(text.substr(keyEnd + kClosing.size()));
        // Any '<' between the opening and closing tags shows a broken key. With "a", a second
        // opening tag and "b" inside, it is found at 6, before the closing tag at 12, and the
        // search resumes at the inner key.
        if (key.find('<', kOpening.size()) < key.size() - kClosing.size() || value.empty())
            continue;
        // Wrapping the pair as a small list of its own gives it the same conversions as an intact
        // file, and confines a failure to this entry.
        const Value one = parsePlist(fmt::format("<plist><dict>{}{}</dict></plist>", key, value));
        if (!one.is<Value::Dictionary>())
            continue;
        for (const auto& [name, entry] : one.asDictionary()) {
            const std::string shown = entry.asString();
            // Damaged bytes may no longer be valid UTF-8, and such an entry is dropped.
            if (utf8::is_valid(name.begin(), name.end()) && utf8::is_valid(shown.begin(), shown.end()))
                entries.insert_or_assign(name, entry);
        }
    }
    return entries;
}

Value parsePlist(std::string_view text)
{
    pugi::xml_document document;
    // Without the extra flag a string element holding just a space would read as empty. Blanks
    // between elements are still dropped, which the step from key to value relies on.
    constexpr unsigned kKeepBlankStrings = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!document.load_buffer(text.data(), text.size(), kKeepBlankStrings, pugi::encoding_utf8))
        return {};
    // Without a plist element or a child in it, the node is empty and reads as null.
    return readElement(document.child("plist").first_child(), 0);
}

Value loadPlist(std::string_view resourceName)
{
    const auto text = Files::get().read(resourceName);
    Value root = text ? parsePlist(*text) : Value();
    if (root.isNull())
        LOG_ASSERTION("the property list {} is {}", resourceName, text ? "malformed" : "missing");
    return root;
}

std::string formatPlist(const Value& root)
{
    pugi::xml_document document;
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeElement(plist, root);
    std::ostringstream text;
    document.save(text);
    // pugixml writes a carriage return in a text as it is, which every reader takes for a line break.
    std::string written;
    // As a character reference, the carriage return survives the line-break conversion of a later
    // read.
    for (const char c : text.str())
        written += c == '\r' ? std::string_view("&#13;") : std::string_view(&c, 1);
    return written;
}

} // namespace engine
