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

    // For a folder that has taken the place of the first during play: moves the lock to it, once the game may write in
    // it. The earlier lock is kept if that fails; `std::errc::resource_unavailable_try_again` tells that another copy
    // holds the folder.
    std::error_code moveTo(const std::filesystem::path& folder);

private:
    int _folder = -1;
};

} // namespace tamro
