#include "engine/core/Plist.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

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
        Value value = readElement(key.next_sibling(), depth + 1);
        if (value.isNull())
            return {};
        dictionary.insert_or_assign(key.text().get(), std::move(value));
    }
    return dictionary;
}

Value readElement(const pugi::xml_node& element, int depth)
{
    const std::string_view kind = element.name();
    if (depth > kDeepestNesting)
        return {};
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
        const char* kind = value.is<std::int64_t>() ? "integer" : value.is<double>() ? "real" : "string";
        parent.append_child(kind).text() = value.asString().c_str();
    }
}

} // namespace

Value parsePlist(std::string_view text)
{
    pugi::xml_document document;
    constexpr unsigned kKeepBlankStrings = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!document.load_buffer(text.data(), text.size(), kKeepBlankStrings, pugi::encoding_utf8))
        return {};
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
    for (const char c : text.str())
        written += c == '\r' ? std::string_view("&#13;") : std::string_view(&c, 1);
    return written;
}

} // namespace engine
