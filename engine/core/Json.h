#pragma once

#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace engine {

struct Json {
    Value root;        // every number is a double
    std::string error; // empty if the text was well-formed
};

// Reads the first JSON value of the text, which ends at a zero byte. It is safe on any input.
Json parseJson(std::string_view text);

} // namespace engine
