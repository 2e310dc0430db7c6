#include "proj.desktop/DataFolderLock.h"

#include "proj.desktop/StartFailure.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tamro {
namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Permissions do not tell the whole story, so a file is really made.
std::error_code tryWriting(const std::filesystem::path& folder)
{
    std::string probe = folder / "probe-XXXXXX";
    const int file = mkstemp(probe.data());
    if (file < 0)
        return lastError();
    unlink(probe.c_str());
    close(file);
    return {};
}

// A file system that has no locks is no reason not to play. Gives -1, with `errno` set, if the folder cannot be opened
// or another copy holds it (`EWOULDBLOCK`).
int lock(const std::filesystem::path& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return -1;
    if (flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(handle);
        errno = EWOULDBLOCK;
        return -1;
    }
    return handle;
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
    _folder = lock(folder);
    if (_folder < 0 && errno == EWOULDBLOCK)
        throw StartFailure(StartFailure::Cause::AlreadyRunning, folder);
}

DataFolderLock::~DataFolderLock()
{
    close(_folder);
}

std::error_code DataFolderLock::moveTo(const std::filesystem::path& folder)
{
    const int handle = lock(folder);
    if (handle < 0)
        return errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : lastError();
    if (std::error_code error = tryWriting(folder); error) {
        close(handle);
        return error;
    }
    close(_folder);
    _folder = handle;
    return {};
}

} // namespace tamro
