#pragma once

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace tamro {

// Makes the data folder if it is missing, and keeps other copies of the game out of it: two would overwrite each
// other's saves. The lock ends with the process, however that ends.
class DataFolderLock {
public:
    // Throws `StartFailure`.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // For a folder that has taken the place of the first during play, open at the handle: locks that open folder, once
    // the game may write in it, and lets the first one go. The new lock is the handle's, and lasts until whoever holds
    // the handle closes it. A folder that this copy already holds is claimed at once. Where it fails the earlier lock
    // is kept, and nothing is locked: `std::errc::resource_unavailable_try_again` tells that another copy holds the
    // folder, and any other error why it could not be locked or written.
    std::error_code claim(int folder);

private:
    int _folder = -1; // the folder locked at the start, until another is claimed
    bool _hasLocks = true;
    dev_t _device = 0; // those of the folder that is held
    ino_t _inode = 0;
};

} // namespace tamro
