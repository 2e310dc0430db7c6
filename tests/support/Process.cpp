/*
 * Runs a command in its own temporary folder, with both output streams going to one file there.
 * `isRunning` collects the exit status, and the signalling and waiting methods all rely on it.
 */
#include "tests/support/Process.h"

#include "engine/core/Files.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

constexpr int kSignalled = 128;
constexpr int kNotStarted = 127;

std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        // The "=" keeps the match to the whole name, so a change to HOME leaves HOMEPAGE alone.
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + '='); });
        if (change != name)
            entries.push_back(change);
    }
    return entries;
}

std::vector<char*> nullTerminated(std::vector<std::string>& texts)
{
    // The extra element stays null and ends the list for exec. The pointers lead into `texts`,
    // which must stay unchanged while they are in use.
    std::vector<char*> pointers(texts.size() + 1);
    std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
    return pointers;
}

} // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& environment)
{
    // All this is built before the fork, since another thread may hold the allocator's lock at
    // that moment and the child could then hang.
    std::vector<std::string> entries = changedEnvironment(environment);
    const std::vector<char*> arguments = nullTerminated(command);
    const std::vector<char*> variables = nullTerminated(entries);
    const int output = open((_folder.path() / "output").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    _id = fork();
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        if (chdir(_folder.path().c_str()) == 0)
            execvpe(arguments.front(), arguments.data(), variables.data());
        // Unlike `exit`, this does not run the exit handlers or flush the buffers copied from the
        // parent.
        _exit(kNotStarted);
    }
    close(output);
    if (_id < 0)
        throw std::runtime_error("cannot start " + command.front());
}

Process::~Process()
{
    signal(SIGKILL);
    wait();
}

bool Process::isRunning()
{
    // A child can be collected only once, so its code is kept. One killed by SIGKILL, signal 9,
    // gives 137.
    if (int status = 0; !_exitCode && waitpid(_id, &status, WNOHANG) == _id)
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status);
    return !_exitCode;
}

void Process::signal(int number)
{
    // Once the child is collected, its id may belong to another process.
    if (isRunning())
        kill(_id, number);
}

int Process::wait()
{
    EXPECT_TRUE(eventually([this] { return !isRunning(); })) << "the process did not end:\n" << output();
    return _exitCode.value_or(-1);
}

std::string Process::output() const
{
    return engine::readFile(_folder.path() / "output").value_or("");
}

bool Process::waitForOutput(std::string_view text)
{
    const auto hasText = [&] { return output().find(text) != std::string::npos; };
    // The process may write the text and end between the two checks, so the output is searched
    // once more.
    return eventually([&] { return hasText() || !isRunning(); }) && hasText();
}

} // namespace test
