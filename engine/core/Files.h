#pragma once

#include "engine/core/Service.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// Finds resources by their relative names, and knows the one folder that the game may write to.
class Files : public Service<Files> {
public:
    Files(std::filesystem::path resourceFolder, std::filesystem::path writableFolder);
    ~Files();

    const std::filesystem::path& writableFolder() const { return _writableFolder; }

    // The writable folder can be removed or renamed while the game runs. Then every writer finds it gone, although the
    // game still holds all that belongs in it.
    enum class FolderState {
        Kept,   // the path still names the folder that was there at the start, or that was last made
        Remade, // it had gone, and has just been made again, empty
        Lost,   // it has gone, and cannot be made again now; or another folder stands in its place, which is not ours
    };
    // Makes a new folder at the path, which must not exist yet, and claims it as the host claimed the first one.
    using FolderMaker = std::function<std::error_code(const std::filesystem::path&)>;
    // By default the folder is only made.
    void setFolderMaker(FolderMaker maker) { _folderMaker = std::move(maker); }
    // Called before each write into the writable folder: it costs two file system look-ups while the folder is there.
    // `why` tells why it is lost.
    FolderState keepWritableFolder(std::error_code& why);
    // Whether the path still names the folder that was kept, as it did at the last call above. A write that failed
    // while it does not failed because the folder went, and is no fault of the file.
    bool holdsWritableFolder() const;
    // How many times the folder has been made again. A writer that wrote into an earlier one writes all it holds.
    int folderRemakes() const { return _folderRemakes; }

    void addSearchPath(const std::filesystem::path& folder);
    // A relative name is looked for in this sub-folder of every search path before anywhere else: the folder of a
    // language, say. Empty, as it starts, for none.
    void setPreferredFolder(std::filesystem::path folder) { _preferredFolder = std::move(folder); }

    // The file in the first search path that has it. An absolute name stands for itself.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    std::optional<std::string> read(std::string_view name) const;

private:
    std::vector<std::filesystem::path> _searchPaths;
    std::filesystem::path _preferredFolder;
    std::filesystem::path _writableFolder;
    int _writableFolderHandle = -1; // the folder that the path should name
    FolderMaker _folderMaker;
    int _folderRemakes = 0;
    std::error_code _lostBecause;
};

// Makes a folder that must not exist yet, and its parents as needed.
std::error_code makeFolder(const std::filesystem::path& path);

std::optional<std::string> readFile(const std::filesystem::path& path);

// Whatever happens meanwhile, the file holds either what it held before or all of `bytes`.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, saying why it failed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::error_code& error);

} // namespace engine
