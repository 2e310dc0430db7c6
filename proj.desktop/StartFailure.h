#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tamro {

// A reason not to start that the player can mend. Its message is the line for standard error.
class StartFailure : public std::runtime_error {
public:
    enum class Cause {
        ResourcesMissing,     // `path` is the folder that is missing
        DataFolderUnwritable, // `path` is the data folder, `detail` the system's word for why
        AlreadyRunning,       // `path` is the data folder that another copy holds
        NoHomeFolder,         // to keep the data folder in, and none was named; `path` is empty
    };

    StartFailure(Cause cause, std::filesystem::path path, std::string detail = {});

    Cause cause() const { return _cause; }
    const std::filesystem::path& path() const { return _path; }
    const std::string& detail() const { return _detail; }

private:
    Cause _cause;
    std::filesystem::path _path;
    std::string _detail;
};

// What a window tells the player of a failure to start: a title that names the reason, and a text that says it whole,
// with the path and what to do.
struct StartFailureWords {
    std::string title;
    std::string text;
};

// In English or in Simplified Chinese, by `engine::deviceLanguage`'s numbers.
StartFailureWords wordsOf(const std::exception& failure, int language);

// Shows the failure in a message box of the system, and returns once the player has closed it. With no display it
// shows nothing and returns at once. While it shows, SIGINT, SIGTERM and SIGHUP end the process with failure, and the
// box ends with the process, even one killed outright. It speaks the language that a new town would, where the box can
// draw its characters, and English elsewhere: the player's own choice is in the save, which another copy may hold, or
// which may lie in a folder that is no folder.
void showStartFailure(const std::exception& failure);

} // namespace tamro
