#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tamro {

struct Options {
    std::filesystem::path dataFolder;
    std::optional<engine::PixelSize> size;
    std::string server; // empty for the built-in time service
    bool verbose = false;
};

// A command line that cannot be read, told in a message for the player who typed it.
struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives nothing if the command line only asked for the help or the version, which has then been printed. A bad option
// throws `CommandLineError`, and a want of a home folder to save in with no `--data-dir` throws `StartFailure`.
std::optional<Options> readOptions(int count, const char* const* arguments);

// The shape of the picture in a window of this size, or in the default window. The screens are laid out for every
// shape from a tall phone's 9:19.5 to a tablet's 3:4, so the picture fills any window between the two; a window beyond
// them shows the nearest on black.
engine::Size pictureShape(const std::optional<engine::PixelSize>& window);

} // namespace tamro
