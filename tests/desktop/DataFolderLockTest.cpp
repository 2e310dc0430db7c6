#include "proj.desktop/DataFolderLock.h"
#include "engine/core/Files.h"
#include "proj.desktop/StartFailure.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdarg>
#include <string>

using namespace tamro;
namespace fs = std::filesystem;

namespace {

// What the stand-ins below refuse, with which error, while it is set.
struct Refused {
    static inline int lock = 0;  // every `flock`
    static inline int open = 0;  // opening `path`
    static inline int probe = 0; // making a file in a folder by its handle
    static inline std::string path;
};

template <class Call>
Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The game's own code calls these, and finds them here before the C library's.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int flock(int file, int operation)
{
    if (Refused::lock != 0 && (operation & LOCK_UN) == 0) {
        errno = Refused::lock;
        return -1;
    }
    static const auto flock = next<int (*)(int, int)>("flock");
    return flock(file, operation);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, int) : 0;
    va_end(rest);
    if (Refused::open != 0 && path == Refused::path) {
        errno = Refused::open;
        return -1;
    }
    static const auto open = next<int (*)(const char*, int, ...)>("open");
    return open(path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int openat(int folder, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, int) : 0;
    va_end(rest);
    if (Refused::probe != 0 && (flags & (O_CREAT | O_TMPFILE)) != 0) {
        errno = Refused::probe;
        return -1;
    }
    static const auto openat = next<int (*)(int, const char*, int, ...)>("openat");
    return openat(folder, path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

namespace {

struct FolderLock : testing::Test, test::Sandbox {
    const fs::path first = folder.path() / "first";
    const fs::path gone = folder.path() / "gone";

    ~FolderLock() override { Refused::lock = Refused::open = Refused::probe = 0; }

    // Whether another copy of the game could lock the folder now.
    static bool isFree(const fs::path& path)
    {
        const int handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool locked = flock(handle, LOCK_EX | LOCK_NB) == 0;
        close(handle);
        return locked;
    }

    // Another folder comes to stand where the first was.
    void replaceFirst(const fs::path& movedTo) const
    {
        fs::rename(first, movedTo);
        fs::create_directory(first);
    }
};

TEST_F(FolderLock, AFolderInThePlaceOfTheFirstIsLockedThroughTheOneHandleThatIsWrittenIntoOnceItCanBe)
{
    DataFolderLock lock(first);
    engine::Files files(folder.path(), first);
    files.setFolderClaim([&lock](int handle) { return lock.claim(handle); });
    EXPECT_FALSE(isFree(first));
    EXPECT_THROW(DataFolderLock{first}, StartFailure);
    replaceFirst(gone);
    std::error_code why;

    // Another copy holds the new folder.
    const int other = ::open(first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(files.keepWritableFolder(why), engine::Files::FolderState::Lost);
    EXPECT_EQ(why, std::errc::resource_unavailable_try_again);
    EXPECT_FALSE(isFree(gone));
    close(other);

    // Each other refusal is told as itself; the first lock is kept, and nothing is left locked in the new folder.
    const std::tuple<int*, int, std::errc> refusals[] = {
        {&Refused::lock, ENOLCK, std::errc::no_lock_available},
        {&Refused::open, EMFILE, std::errc::too_many_files_open},
        {&Refused::probe, EROFS, std::errc::read_only_file_system},
    };
    Refused::path = first;
    for (const auto& [refusal, error, told] : refusals) {
        SCOPED_TRACE(error);
        *refusal = error;
        EXPECT_EQ(files.keepWritableFolder(why), engine::Files::FolderState::Lost);
        *refusal = 0;
        EXPECT_EQ(why, told);
        EXPECT_FALSE(isFree(gone));
        EXPECT_TRUE(isFree(first));
    }

    EXPECT_EQ(files.keepWritableFolder(why), engine::Files::FolderState::New);
    EXPECT_FALSE(why);
    EXPECT_TRUE(isFree(gone));
    EXPECT_FALSE(isFree(first));
    // Claiming the folder that this copy holds is no refusal.
    const int again = ::open(first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_FALSE(lock.claim(again));
    close(again);
    EXPECT_FALSE(isFree(first));

    // The lock goes with the folder that is let go.
    const fs::path goneAgain = folder.path() / "gone again";
    replaceFirst(goneAgain);
    EXPECT_EQ(files.keepWritableFolder(why), engine::Files::FolderState::New);
    EXPECT_TRUE(isFree(goneAgain));
    EXPECT_FALSE(isFree(first));
}

// A file system that has no locks is no reason not to play, nor to stop saving.
TEST_F(FolderLock, WithoutLocksTheGamePlaysAndTakesAFolderInThePlaceOfTheFirst)
{
    Refused::lock = ENOLCK;
    DataFolderLock lock(first);
    engine::Files files(folder.path(), first);
    files.setFolderClaim([&lock](int handle) { return lock.claim(handle); });
    replaceFirst(gone);
    std::error_code why;
    EXPECT_EQ(files.keepWritableFolder(why), engine::Files::FolderState::New);
    EXPECT_FALSE(why);
}

} // namespace
