#pragma once

#include "engine/core/Service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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

    // The writable folder can be removed or renamed while the game runs, and another folder, or a file, may come to
    // stand in its place. Then every writer finds its files gone, although the game still holds all that belongs in
    // them. Each writer asks here, before it writes, whether the folder and its own file are still the ones it knows,
    // and tells here what it has written, so that none of them has to follow that for itself.
    enum class FolderState {
        Kept, // the path still names the folder that was there at the start, or that was last made or taken
        New,  // it had gone, and a folder has just been made or taken in its place: it holds nothing of the game's
        Lost, // it has gone, and no folder can be made or taken in its place now
    };
    // Claims a folder at the path as the host claimed the first: locks it against other copies of the game, say.
    // `std::errc::resource_unavailable_try_again` tells that another copy holds it. By default nothing is claimed.
    using FolderClaim = std::function<std::error_code(const std::filesystem::path&)>;
    void setFolderClaim(FolderClaim claim) { _folderClaim = std::move(claim); }
    // The names of the files that one writer keeps in the folder, its main file first. Where a folder that the game
    // did not make is taken, any of them that stand in it are someone else's: they are kept aside together under the
    // main name with ".found-N", and nothing in it is written over or deleted.
    void addOwnFiles(std::vector<std::string> names);
    // Called before each write into the writable folder: it costs two file system look-ups while the folder is there.
    // A folder that has gone is made again; one that stands in its place is taken, unless another copy holds it.
    // `why` tells why it is lost.
    FolderState keepWritableFolder(std::error_code& why);
    // Whether the path still names the folder that was kept, as it did at the last call above. A write that failed
    // while it does not failed because the folder went, and is no fault of the file.
    bool holdsWritableFolder() const;

    // After a file in the writable folder has been read or written whole: it holds what the game has. The first file
    // written into a new folder also makes the folder's own entries last through a power cut.
    void remember(std::string_view name);
    // After a file was read that holds nothing of the player's to keep.
    void forget(std::string_view name) { _remembered.erase(std::string(name)); }
    // Whether the file is still there as it was when it was last remembered, in the folder that was kept then; a file
    // that was missing then must still be missing. Only looks.
    bool holds(std::string_view name) const;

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
    FolderClaim _folderClaim;
    std::vector<std::vector<std::string>> _ownFiles;
    std::error_code _lostBecause;
    // What each remembered file was, in the folder now held: none, for one that was missing.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    std::map<std::string, std::optional<FileIdentity>, std::less<>> _remembered;
    bool _folderIsDurable = true; // whether a new folder's entries have been synced since it was made or taken

    std::optional<FileIdentity> identityOf(std::string_view name) const;
    std::error_code keepAsideWhatIsNotOurs() const;
};

// Whether anything stands at the path, a link that leads nowhere included.
bool isThere(const std::filesystem::path& path);
// The first of `path.label-1`, `path.label-2` and so on at which nothing stands: a name to keep a file aside under.
std::filesystem::path firstFreeNumbered(const std::filesystem::path& path, std::string_view label);

// Makes a folder that must not exist yet, and its parents as needed, so that they last through a power cut.
std::error_code makeFolder(const std::filesystem::path& path);

std::optional<std::string> readFile(const std::filesystem::path& path);

// The bytes of a file written atomically go first into a draft beside it, whose name ends so.
inline constexpr std::string_view kDraftEnding = ".new";

// Whatever happens meanwhile, the file holds either what it held before or all of `bytes`.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, saying why it failed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::error_code& error);

} // namespace engine
