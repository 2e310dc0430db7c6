#include "proj.desktop/DataFolderLock.h"

#include "proj.desktop/StartFailure.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tamro {
namespace {

// Permissions do not tell the whole story, so a file is really made.
std::error_code tryWriting(const std::filesystem::path& folder)
{
    std::string probe = folder / "probe-XXXXXX";
    const int file = mkstemp(probe.data());
    if (file < 0)
        return {errno, std::generic_category()};
    unlink(probe.c_str());
    close(file);
    return {};
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        error = tryWriting(folder);
    if (error)
        throw StartFailure(StartFailure::Cause::DataFolderUnwritable, folder, error.message());

    // A file system that has no locks is no reason not to play.
    _folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (flock(_folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(_folder);
        throw StartFailure(StartFailure::Cause::AlreadyRunning, folder);
    }
}

DataFolderLock::~DataFolderLock()
{
    close(_folder);
}

} // namespace tamro
