#pragma once

#include "tests/support/Sandbox.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

// A child process, whose output and errors are collected together. It is killed if it outlives this object or the test.
class Process {
public:
    // An entry of `environment` is "NAME=value" to set a variable, or "NAME" to remove it.
    explicit Process(std::vector<std::string> command, const std::vector<std::string>& environment = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t id() const { return _id; }
    bool isRunning();
    void signal(int number);
    // The exit code, or 128 plus the number of the signal that ended it. One that does not end fails the test.
    int wait();

    std::string output() const;
    [[nodiscard]] bool waitForOutput(std::string_view text);

private:
    TemporaryFolder _folder;
    pid_t _id = 0;
    std::optional<int> _exitCode;
};

} // namespace test
