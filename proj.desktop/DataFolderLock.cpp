#include "proj.desktop/DataFolderLock.h"

#include "engine/core/Files.h"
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

// A file system that has no locks is no reason not to play. Gives -1 if another copy holds the folder.
int lock(const std::filesystem::path& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

std::error_code DataFolderLock::lockNewFolder(const std::filesystem::path& path)
{
    if (std::error_code error = engine::makeFolder(path); error)
        return error;
    const std::filesystem::path folder = path.has_filename() ? path : path.parent_path();
    if (std::error_code error = tryWriting(folder); error) {
        rmdir(folder.c_str()); // so that the next try may make it again
        return error;
    }
    const int handle = lock(folder);
    if (handle < 0 && errno == EWOULDBLOCK)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    close(_folder);
    _folder = handle;
    return {};
}

} // namespace tamro
