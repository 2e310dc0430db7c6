#include "proj.desktop/DataFolderLock.h"
#include "proj.desktop/StartFailure.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tamro;
namespace fs = std::filesystem;

namespace {

struct FolderLock : testing::Test, test::Sandbox {
    const fs::path first = folder.path() / "first";
    const fs::path second = folder.path() / "second";

    // Whether another copy of the game could lock the folder now.
    static bool isFree(const fs::path& path)
    {
        const int handle = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool locked = flock(handle, LOCK_EX | LOCK_NB) == 0;
        close(handle);
        return locked;
    }
};

TEST_F(FolderLock, MovesToAFolderInThePlaceOfTheFirstOnlyOnceItHoldsIt)
{
    fs::create_directory(second);
    DataFolderLock lock(first);
    EXPECT_FALSE(isFree(first));
    EXPECT_THROW(DataFolderLock{first}, StartFailure);

    // Another copy holds the new folder.
    const int other = open(second.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(lock.moveTo(second), std::errc::resource_unavailable_try_again);
    EXPECT_FALSE(isFree(first));
    close(other);

    // The folder cannot even be opened: there are no handles left.
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = limits;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const std::error_code noHandles = lock.moveTo(second);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);
    EXPECT_EQ(noHandles, std::errc::too_many_files_open);
    EXPECT_FALSE(isFree(first));

    EXPECT_FALSE(lock.moveTo(second));
    EXPECT_TRUE(isFree(first));
    EXPECT_FALSE(isFree(second));
}

} // namespace
