#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

// The standard alphabet, padded, on one line.
std::string encode(std::string_view bytes);

// Line breaks are passed over; any other stray character, or wrong padding, gives nothing.
std::optional<std::string> decode(std::string_view text);

} // namespace engine::base64
