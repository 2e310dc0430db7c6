/*
 * Reads, writes and lists files, runs other programs and cuts up text. Running a program takes a
 * pipe: `spawn` gives its writing end to the child as both output streams, `readToEnd` drains the
 * other end, and the exit status is looked at last. File trouble is thrown as a Fault that names
 * the file, and trouble with a program as another standard exception.
 */
#include "bake/core/Io.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace bake {
namespace {

// Ends when no process holds the writing end any more, so the caller must close its own copy first
// or this waits forever.
std::string readToEnd(int descriptor)
{
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    while ((count = read(descriptor, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), static_cast<std::size_t>(count));
    return text;
}

// Returns 0, or the error that kept the program from starting.
int spawn(std::vector<std::string> command, int outputDescriptor, pid_t& child)
{
    // The argument list must end in a null pointer. Its entries point into `command`, which
    // therefore has to stay unchanged until the program is started.
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (auto& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pipe's own descriptors close themselves in the child, but these duplicates do not
    // inherit that flag and stay open. Sharing one pipe keeps errors and normal output in the
    // order they were written.
    posix_spawn_file_actions_adddup2(&actions, outputDescriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputDescriptor, STDERR_FILENO);
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

std::string readFile(const Path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream || !is_regular_file(file))
        throw Fault(file, "cannot be read");
    std::string bytes(file_size(file), '\0');
    if (!stream.read(bytes.data(), std::ssize(bytes)))
        throw Fault(file, "cannot be read");
    return bytes;
}

void writeFile(const Path& file, std::string_view bytes)
{
    create_directories(absolute(file).parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing here brings out errors, such as a full disk, that would go unnoticed in the
    // destructor.
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush())
        throw Fault(file, "cannot be written");
}

std::vector<Path> listFiles(const Path& folder, std::string_view extension)
{
    std::vector<Path> files;
    if (!is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    // Directories are walked in no particular order, and callers should get the same list on every
    // machine.
    std::ranges::sort(files);
    return files;
}

std::string runTool(const std::vector<std::string>& command)
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");

    pid_t child = 0;
    const int error = spawn(command, ends[1], child);
    close(ends[1]);
    // Reading comes before waiting: a child that fills the pipe would block, and never exit. If
    // nothing was started, the pipe has no writer left and this returns at once.
    std::string output = readToEnd(ends[0]);
    close(ends[0]);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot run " + command.front());

    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("`{}` failed:\n{}", fmt::join(command, " "), output));
    return output;
}

std::vector<std::string> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const auto end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        // After the last piece `end` is npos, from which the search finds nothing, and the loop
        // stops.
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so replacing "a" by "aa" comes to an end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace bake
