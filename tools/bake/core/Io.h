#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

// What is wrong, and with which file. Everything in the bake reports failure by throwing.
class Fault : public std::runtime_error {
public:
    Fault(const Path& file, const std::string& what) : std::runtime_error(file.string() + ": " + what) {}
};

std::string readFile(const Path& file);

// Makes the file's folder if need be.
void writeFile(const Path& file, std::string_view bytes);

// The files in `folder` and below it that end in `extension` (".svg"), sorted. A missing folder has none.
std::vector<Path> listFiles(const Path& folder, std::string_view extension);

// Runs a program without a shell and returns all that it printed. Throws, quoting that, if it fails.
std::string runTool(const std::vector<std::string>& command);

// The pieces between any of the `separators`, leaving out empty ones.
std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\r\n");

std::string replaceAll(std::string text, std::string_view from, std::string_view to);

} // namespace bake
