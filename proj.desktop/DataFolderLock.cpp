#include "proj.desktop/DataFolderLock.h"

#include "engine/core/Files.h"
#include "proj.desktop/StartFailure.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tamro {
namespace {

using engine::lastError;

// Permissions do not tell the whole story, so a file is really made, in the very folder that is open.
std::error_code tryWriting(int folder)
{
    int file = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // Not every file system has files without names.
    if (file < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        const std::string probe = fmt::format(".probe-{}", getpid());
        file = openat(folder, probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (file >= 0)
            unlinkat(folder, probe.c_str(), 0);
    }
    if (file < 0)
        return lastError();
    close(file);
    return {};
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!engine::isThere(folder))
        error = engine::makeFolder(folder);
    if (!error) {
        _folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        error = _folder < 0 ? lastError() : tryWriting(_folder);
    }
    if (error)
        throw StartFailure(StartFailure::Cause::DataFolderUnwritable, folder, error.message());
    // A file system that has no locks is no reason not to play.
    if (flock(_folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw StartFailure(StartFailure::Cause::AlreadyRunning, folder);
        _hasLocks = false;
    }
    struct stat held {};
    if (fstat(_folder, &held) == 0) {
        _device = held.st_dev;
        _inode = held.st_ino;
    }
}

DataFolderLock::~DataFolderLock()
{
    if (_folder >= 0)
        close(_folder);
}

std::error_code DataFolderLock::claim(int folder)
{
    struct stat wanted {};
    if (fstat(folder, &wanted) != 0)
        return lastError();
    if (wanted.st_dev == _device && wanted.st_ino == _inode)
        return {};
    if (flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        // Where the first folder could be locked, a folder that cannot be is no place to keep other copies out of.
        if (_hasLocks)
            return lastError();
    }
    if (const std::error_code error = tryWriting(folder); error) {
        flock(folder, LOCK_UN);
        return error;
    }
    if (_folder >= 0)
        close(std::exchange(_folder, -1));
    _device = wanted.st_dev;
    _inode = wanted.st_ino;
    return {};
}

} // namespace tamro
