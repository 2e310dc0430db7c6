#pragma once

#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace engine {

// The root of an XML property list, or a null value if the text is not one.
Value parsePlist(std::string_view text);

// What can still be read of a damaged list of settings: every key that is followed by a whole text, number or boolean.
Value::Dictionary readableEntries(std::string_view text);

// A resource that is missing or malformed is reported by name, and gives a null value.
Value loadPlist(std::string_view resourceName);

std::string formatPlist(const Value& root);

} // namespace engine
