/*
 * Gives the fuzz programs a silent log, a fixed time zone and a temporary folder whose whole
 * content can be compared as one string. A Scratch makes its folder when it is built and removes
 * it when it is destroyed.
 */
#include "tests/fuzz/Fuzz.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>

namespace fuzz {
namespace fs = std::filesystem;

void quietLog()
{
    engine::log::setSink([](engine::log::Level, const std::string&) {});
    setenv("TZ", "UTC0", 1);
    tzset();
}

Scratch::Scratch()
{
    // In memory where the system has such a folder, since the save and the settings sync every write.
    std::error_code unknown;
    const fs::path parent = fs::is_directory("/dev/shm", unknown) ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (parent / "tamro-fuzz-XXXXXX").string();
    // Replaces the X's in place, so the string has to be writable and holds the real name
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

Scratch::~Scratch()
{
    // Takes up any error, since a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string Scratch::listing() const
{
    // Sorted by name, because a directory is walked in no fixed order and equal folders must give
    // equal text.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_path))
        files[fs::relative(entry.path(), _path).string()] = engine::readFile(entry.path()).value_or("(a folder)");
    std::string text;
    for (const auto& [name, bytes] : files)
        text += fmt::format("{} {}\n{}\n", name, bytes.size(), bytes);
    return text;
}

} // namespace fuzz
