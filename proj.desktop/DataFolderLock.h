#pragma once

#include <filesystem>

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

private:
    int _folder = -1;
};

} // namespace tamro
