#pragma once

#include "engine/render/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tamro {

struct Options {
    std::filesystem::path dataFolder;
    std::optional<engine::PixelSize> size;
    std::string server; // empty for the built-in time service
    bool verbose = false;
};

// Gives nothing if the command line only asked for the help or the version, which has then been printed. A bad option
// throws `std::runtime_error` with a message for the player.
std::optional<Options> readOptions(int count, const char* const* arguments);

} // namespace tamro
