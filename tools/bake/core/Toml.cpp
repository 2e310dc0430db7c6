/*
 * Parses TOML files into tables, raises faults that carry the place of a node, and turns a TOML
 * tree into an XML property list. readToml hands the file's path to the parser, which stores it in
 * each node along with the line; faultAt reads that back later, when the file itself is long
 * closed. A table built in code has no such place, so a fault about it names no file.
 */
#include "bake/core/Toml.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <sstream>

namespace bake {
namespace {

Fault faultIn(const toml::source_region& source, const std::string& what)
{
    return {fmt::format("{}:{}", source.path ? *source.path : "", source.begin.line), what};
}

void appendText(pugi::xml_node parent, const char* element, const std::string& text)
{
    parent.append_child(element).text() = text.c_str();
}

void appendValue(pugi::xml_node parent, const toml::node& value)
{
    if (const auto* table = value.as_table()) {
        const auto dictionary = parent.append_child("dict");
        // toml++ keeps a table sorted by key, so the entries come out in that order and not in the
        // file's.
        for (const auto& [key, member] : *table) {
            appendText(dictionary, "key", std::string(key.str()));
            appendValue(dictionary, member);
        }
    } else if (const auto* items = value.as_array()) {
        const auto array = parent.append_child("array");
        for (const auto& item : *items)
            appendValue(array, item);
    } else if (const auto* text = value.as_string()) {
        appendText(parent, "string", text->get());
    } else if (const auto* integer = value.as_integer()) {
        appendText(parent, "integer", std::to_string(integer->get()));
    } else if (const auto* real = value.as_floating_point()) {
        appendText(parent, "real", fmt::format("{}", real->get()));
    } else if (const auto* flag = value.as_boolean()) {
        parent.append_child(flag->get() ? "true" : "false");
    } else {
        throw faultAt(value, "a property list cannot hold a date or a time");
    }
}

} // namespace

toml::table readToml(const Path& file)
{
    try {
        return toml::parse(readFile(file), file.string());
    } catch (const toml::parse_error& error) {
        throw faultIn(error.source(), std::string(error.description()));
    }
}

Fault faultAt(const toml::node& node, const std::string& what)
{
    return faultIn(node.source(), what);
}

const toml::table& tableAt(const toml::table& table, std::string_view path)
{
    // A missing path and a value of another type both give null here. The fault points at the
    // enclosing table, since a missing entry has no line.
    if (const auto* found = table.at_path(path).as_table())
        return *found;
    throw faultAt(table, fmt::format("`{}` is missing or is not a table", path));
}

void writePlist(const Path& file, const toml::node& root)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendValue(plist, root);

    // The tree is complete by now, so a date deep inside it throws before anything is written.
    std::ostringstream text;
    document.save(text);
    writeFile(file, text.str());
}

} // namespace bake
