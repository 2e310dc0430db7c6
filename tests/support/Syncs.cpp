#include "tests/support/Syncs.h"

#include "engine/core/Files.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace test {
namespace {

std::string pathOf(int file)
{
    std::error_code unknown;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file), unknown).string();
}

} // namespace

SyncedFolders::SyncedFolders()
{
    _syncs.clear();
    _listening = true;
}

SyncedFolders::~SyncedFolders()
{
    _listening = false;
}

bool SyncedFolders::madeLast(const std::string& folder, const std::string& name) const
{
    return std::ranges::any_of(
        _syncs, [&](const Synced& sync) { return sync.path == folder && std::ranges::count(sync.names, name) > 0; });
}

void SyncedFolders::beforeSyncing(int file)
{
    struct stat status {};
    if (!_listening || ::fstat(file, &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    std::error_code unknown;
    Synced sync{pathOf(file), {}};
    for (const auto& entry : std::filesystem::directory_iterator(sync.path, unknown))
        sync.names.push_back(entry.path().filename().string());
    _syncs.push_back(std::move(sync));
}

FailingDrafts::FailingDrafts(int error)
{
    _error = error;
}

FailingDrafts::~FailingDrafts()
{
    _error = 0;
}

bool FailingDrafts::fails(int file)
{
    if (_error == 0 || !pathOf(file).ends_with(engine::kDraftEnding))
        return false;
    errno = _error;
    return true;
}

} // namespace test

// The game's own code calls this, and finds it here before the C library's: the stand-in is not exported, so the
// libraries that the game uses still call the C library's own.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fsync(int file)
{
    test::SyncedFolders::beforeSyncing(file);
    if (test::FailingDrafts::fails(file))
        return -1;
    static const auto fsync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return fsync(file);
}
