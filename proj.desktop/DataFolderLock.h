#pragma once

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

    // For a folder that has gone during play: makes a new one there, which must not exist yet, and moves the lock to
    // it. The earlier lock is kept if that fails; `std::errc::resource_unavailable_try_again` tells that another copy
    // took the new folder first.
    std::error_code lockNewFolder(const std::filesystem::path& path);

private:
    int _folder = -1;
};

} // namespace tamro
