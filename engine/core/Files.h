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
    // stand in its place; so may anything at the place of one of the game's files in it. The game still holds all
    // that belongs there. Every writer writes through `write` below, which follows that for all of them.
    enum class FolderState {
        Kept, // the path still names the folder that was there at the start, or that was last made or taken
        New,  // it had gone, and a folder has just been made or taken in its place: it holds nothing of the game's
        Lost, // it has gone, and no folder can be made or taken in its place now
    };
    // Claims the folder open at the handle as the host claimed the first: locks it against other copies of the game,
    // say. A lock taken on the handle is the folder's for as long as the game writes into it, and goes when the game
    // lets the folder go. `std::errc::resource_unavailable_try_again` tells that another copy holds it. A refused claim
    // leaves nothing taken. By default nothing is claimed.
    using FolderClaim = std::function<std::error_code(int folder)>;
    void setFolderClaim(FolderClaim claim) { _folderClaim = std::move(claim); }
    // Made again, or taken, when it has gone: it costs two file system look-ups while the folder is there. A folder
    // that stands in its place is opened once, and that one open folder is claimed, written into and held. `why`
    // tells why it is lost.
    FolderState keepWritableFolder(std::error_code& why);
    // Whether the path still names the folder that was kept, as it did at the last call above. A write that failed
    // while it does not failed because the folder went, and is no fault of the file.
    bool holdsWritableFolder() const;

    // The names of one of the game's files, its own first, then those of the files that go with it (its journal or
    // draft), which begin with its name. Whatever of those stands beside a file that is not the game's goes with it.
    void addOwnFiles(std::vector<std::string> names);

    // How a writer is to write its file.
    enum class Start {
        Fresh, // nothing of the player's stands at the path, and whatever does may go: the whole file is written
        Kept,  // the file is as the game last read or wrote it, and what has changed may be written into it
    };
    enum class Outcome { Written, Failed, Barred, NoFolder };
    // Writes the file, and says why it failed.
    using Writer = std::function<std::error_code(Start)>;
    // Every write into the writable folder goes through here, by one rule:
    // - the folder is kept (see `keepWritableFolder`); while it is lost, nothing is written (`NoFolder`);
    // - a file that could not be read is never written over while it stands (`Barred`, see `bar`);
    // - whatever stands at the path that is not what the game last read or wrote there (another town's save, a damaged
    //   file, a folder) is kept aside whole with what goes with it, under the main name with ".found-N", and told of;
    //   the writer then starts afresh, never into it. A file of the game's that is only missing or emptied is written
    //   whole again, and so is what a whole write that failed left behind;
    // - where the folder goes as the file is written, it is made again and written into at once;
    // - what has been written is remembered.
    Outcome write(std::string_view name, const Writer& writer, std::error_code& why);
    // Called with where each file that was not the game's has been kept by `write`.
    void setKeptAsideListener(std::function<void(const std::filesystem::path&)> listener)
    {
        _keptAsideListener = std::move(listener);
    }

    // Moves whatever stands at the path of `name`, with what goes with it, to `name.label-N`, the first number at
    // which none of their new names stands, in the kept folder. Nothing is ever replaced. Gives where the first of
    // them went, or nothing (with `why` set where a move failed) where none stood.
    std::optional<std::filesystem::path> keepAside(std::string_view name, std::string_view label, std::error_code& why);
    // The first N at which neither `name.label-N` nor anything that would go with it stands.
    int firstFreeNumber(std::string_view name, std::string_view label) const;
    static std::string numbered(std::string_view name, std::string_view label, int number);

    // After a file in the writable folder has been read or written whole: it holds what the game has. The first file
    // written into a new folder also makes the folder's own entries last through a power cut.
    void remember(std::string_view name);
    // The same, for a file that holds nothing of the player's to keep: it is written whole, and may be written over.
    void rememberWithNothingToKeep(std::string_view name);
    // After a file was found to be no longer as the game wrote it, or one that is no longer needed was removed.
    void forget(std::string_view name) { _remembered.erase(std::string(name)); }
    // After a file was found that could not be read: while that same file stands in the kept folder, nothing is
    // written over it. Reading it whole later lifts that.
    void bar(std::string_view name);
    bool isBarred(std::string_view name) const;
    // Whether the file is still there as it was when it was last remembered, in the folder that was kept then; a file
    // that was missing then must still be missing. A file whose entry alone has changed (a second link to it, or
    // other permissions) still holds the bytes that the game wrote, and is still the game's. Only looks.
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
    // What stands at a name: its change time cannot be set by other programs, so a rewrite in place shows in it.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t changed = 0; // in nanoseconds
        unsigned type = 0;
        bool operator==(const Identity&) const = default;
        bool isSameEntry(const Identity& other) const { return device == other.device && inode == other.inode; }
    };
    struct Remembered {
        std::optional<Identity> identity; // none, for a file that was missing
        std::string bytes;                // what a plain file held
        bool keeps = true;                // whether it holds something of the player's
        bool barred = false;
    };

    std::optional<Identity> identityOf(std::string_view name) const;
    bool isAsLeft(std::string_view name) const;
    int openOrMakeFolder(bool& made, std::error_code& why) const;
    FolderState lose(const std::error_code& why);
    std::vector<std::string> namesWith(std::string_view name) const;
    std::error_code keepAsideWhatIsNotOurs(std::string_view name);

    std::vector<std::filesystem::path> _searchPaths;
    std::filesystem::path _preferredFolder;
    std::filesystem::path _writableFolder;
    int _writableFolderHandle = -1; // the folder that the path should name, and the one that is claimed
    FolderClaim _folderClaim;
    std::vector<std::vector<std::string>> _ownFiles;
    std::error_code _lostBecause;
    mutable std::map<std::string, Remembered, std::less<>> _remembered;
    std::function<void(const std::filesystem::path&)> _keptAsideListener;
    bool _folderIsDurable = true; // whether a new folder's entries have been synced since it was made or taken
};

// Whether anything stands at the path, a link that leads nowhere included.
bool isThere(const std::filesystem::path& path);

// What the last failed call of the C library set.
std::error_code lastError();

// Moves a file or folder, failing with `std::errc::file_exists` where anything stands at the new name.
std::error_code renameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to);

// Makes a folder that must not exist yet, and its parents as needed, so that they last through a power cut.
std::error_code makeFolder(const std::filesystem::path& path);

std::optional<std::string> readFile(const std::filesystem::path& path);

// The bytes of a file written atomically go first into a new draft beside it, whose name ends so, or, where something
// else stands at that name, goes on from it.
inline constexpr std::string_view kDraftEnding = ".new";

// Whatever happens meanwhile, the file holds either what it held before or all of `bytes`.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, saying why it failed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::error_code& error);

} // namespace engine
