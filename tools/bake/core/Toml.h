#pragma once

#include "bake/core/Io.h"

#include <toml++/toml.h>

namespace bake {

// Throws a fault that names the line of a syntax error.
toml::table readToml(const Path& file);

// A fault that names the file and line from which `node` was read.
Fault faultAt(const toml::node& node, const std::string& what);

// The value or the table at a dotted path below `table`, such as "name.en".
template <class T>
T required(const toml::table& table, std::string_view path)
{
    if (auto value = table.at_path(path).value<T>())
        return *std::move(value);
    throw faultAt(table, "`" + std::string(path) + "` is missing or of the wrong type");
}

const toml::table& tableAt(const toml::table& table, std::string_view path);

// Writes an XML property list. Tables become dictionaries; arrays, strings, numbers and booleans stay what they are.
void writePlist(const Path& file, const toml::node& root);

} // namespace bake
