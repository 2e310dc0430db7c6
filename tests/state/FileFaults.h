#pragma once

#include "tests/support/Syncs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

// While it exists, the database's writes fail for want of space once `writesLeft` of them have been made. Where it
// cuts them short, the first write that meets the full disk puts down half of its bytes first, as a real disk's does.
class FullDisk {
public:
    explicit FullDisk(int writesLeft, bool cutsShort = false)
    {
        _writesLeft = writesLeft;
        _cutsShort = cutsShort;
        // Which of these the library calls depends on how it was built.
        replace("write", reinterpret_cast<sqlite3_syscall_ptr>(limitedWrite));
        replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(limitedWriteAt));
        replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(limitedWriteAt));
    }
    ~FullDisk() { replace(nullptr, nullptr); }

    bool wasHit() const { return _writesLeft < 0; }

private:
    static void replace(const char* name, sqlite3_syscall_ptr call)
    {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, name, call);
    }

    // How many of the bytes go down: none, with `errno` set, once the disk is full.
    static size_t room(size_t size)
    {
        if (--_writesLeft >= 0)
            return size;
        if (std::exchange(_cutsShort, false) && size > 1)
            return size / 2;
        errno = ENOSPC;
        return 0;
    }

    static ssize_t limitedWrite(int file, const void* bytes, size_t size)
    {
        const size_t part = room(size);
        return part == 0 ? -1 : write(file, bytes, part);
    }

    static ssize_t limitedWriteAt(int file, const void* bytes, size_t size, off_t offset)
    {
        const size_t part = room(size);
        return part == 0 ? -1 : pwrite(file, bytes, part, offset);
    }

    static inline int _writesLeft = 0;
    static inline bool _cutsShort = false;
};

// While it exists, the database's files whose names end in `suffix` cannot be opened; or no file can be read, or none
// written.
class BrokenFiles {
public:
    enum class Call { Open, Read, Write };

    BrokenFiles(Call call, std::string suffix, int error)
    {
        _suffix = std::move(suffix);
        _error = error;
        if (call == Call::Open) {
            replace("open", reinterpret_cast<sqlite3_syscall_ptr>(refusedOpen));
        } else if (call == Call::Write) {
            replace("write", reinterpret_cast<sqlite3_syscall_ptr>(failedWrite));
            replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(failedWriteAt));
            replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(failedWriteAt));
        } else {
            replace("read", reinterpret_cast<sqlite3_syscall_ptr>(failedRead));
            replace("pread", reinterpret_cast<sqlite3_syscall_ptr>(failedReadAt));
            replace("pread64", reinterpret_cast<sqlite3_syscall_ptr>(failedReadAt));
        }
    }
    ~BrokenFiles() { replace(nullptr, nullptr); }

private:
    static void replace(const char* name, sqlite3_syscall_ptr call)
    {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, name, call);
    }

    static int refusedOpen(const char* path, int flags, int mode)
    {
        if (std::string_view(path).ends_with(_suffix)) {
            errno = _error;
            return -1;
        }
        return open(path, flags, mode);
    }

    static ssize_t failedWrite(int, const void*, size_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedWriteAt(int, const void*, size_t, off_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedRead(int, void*, size_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedReadAt(int, void*, size_t, off_t)
    {
        errno = _error;
        return -1;
    }

    static inline std::string _suffix;
    static inline int _error = 0;
};

// While it exists, the first file that the database opens whose name ends in `suffix` meets `happening` first: the
// folder that it is in may go just then, say.
class OnOpening {
public:
    OnOpening(std::string suffix, std::function<void()> happening)
    {
        _suffix = std::move(suffix);
        _happening = std::move(happening);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(openAfter));
    }
    ~OnOpening()
    {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, "open", nullptr);
        _happening = nullptr;
    }

    bool happened() const { return !_happening; }

private:
    static int openAfter(const char* path, int flags, int mode)
    {
        if (_happening && std::string_view(path).ends_with(_suffix))
            std::exchange(_happening, nullptr)();
        return open(path, flags, mode);
    }

    static inline std::string _suffix;
    static inline std::function<void()> _happening;
};

// While it exists, the first file that the game opens through the C library whose name ends in `suffix` meets
// `happening` first, as `OnOpening` does for the database's files.
class OnOpeningPlainFile {
public:
    OnOpeningPlainFile(std::string suffix, std::function<void()> happening);
    ~OnOpeningPlainFile();

    bool happened() const { return !_happening; }

    // Called by the stand-in for the C library's `open`.
    static void beforeOpening(std::string_view path);

private:
    static inline std::string _suffix;
    static inline std::function<void()> _happening;
};

// While one exists, the file system seems to be one that cannot refuse to replace a file as it renames one, or one on
// which every rename fails with `error`.
class RenameFaults {
public:
    static constexpr int kNoRefusing = 0;

    explicit RenameFaults(int error = kNoRefusing)
    {
        _on = true;
        _error = error;
    }
    ~RenameFaults() { _on = false; }
    RenameFaults(const RenameFaults&) = delete;
    RenameFaults& operator=(const RenameFaults&) = delete;

    // Called by the stand-in for the C library's `renameat2`: whether it fails, with `errno` set.
    static bool fails(unsigned int flags);

private:
    static inline bool _on = false;
    static inline int _error = 0;
};

} // namespace test
