/*
 * Looks up resources, keeps hold of the writable folder, and writes files in it without losing
 * what others put there. A write first makes sure of the folder through its open handle, then
 * compares the file with what was remembered of it, moves anything foreign aside, runs the writer
 * and remembers the result. That memory holds each file's identity and bytes, and is emptied when
 * a new folder replaces the old one. Entries are looked up and moved relative to the handle, while
 * content is read by path, so the two must be checked to mean the same folder.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Writes a new file whose name starts with `draft`, and gives that name, or the empty one where none was made. What
// stands at the name is never written over: a name of its own is found beside it.
std::error_code writeAndSync(std::string& draft, std::string_view bytes)
{
    int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0 && errno == EEXIST) {
        // mkostemp needs the six X's at the very end and puts the name it found in their place, so
        // the caller's `draft` then names the real file. It creates the file for its owner alone,
        // hence the wider mode set below.
        draft += "-XXXXXX";
        file = ::mkostemp(draft.data(), O_CLOEXEC);
        if (file >= 0)
            ::fchmod(file, 0644);
    }
    if (file < 0) {
        const std::error_code error = lastError();
        // The empty name tells the caller that there is no draft to remove.
        draft.clear();
        return error;
    }
    std::error_code error;
    // A write may take only part of the bytes, so what it took is cut from the front and the rest
    // tried again. An interrupted call took nothing and is simply repeated.
    while (!bytes.empty() && !error) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0)
            error = std::make_error_code(std::errc::no_space_on_device);
        else if (errno != EINTR)
            error = lastError();
    }
    // The bytes must be on disk before the caller renames the draft; otherwise a power cut could
    // leave the new name on an incomplete file.
    if (!error && ::fsync(file) != 0)
        error = lastError();
    if (::close(file) != 0 && !error)
        error = lastError();
    return error;
}

// Makes a rename inside the folder survive a power cut.
void syncFolder(const fs::path& folder)
{
    const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file >= 0) {
        ::fsync(file);
        ::close(file);
    }
}

int openFolder(const fs::path& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A folder that has been removed keeps no link, although it stays open.
bool isNamedBy(int handle, const fs::path& path)
{
    struct stat held {};
    struct stat named {};
    // An inode number is unique only within its device, so both must match. `stat` follows links,
    // so a path that is a link to the held folder still names it.
    return handle >= 0 && ::fstat(handle, &held) == 0 && held.st_nlink > 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

bool isThere(const fs::path& path)
{
    std::error_code unknown;
    return fs::exists(fs::symlink_status(path, unknown));
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Tries three ways in turn: a rename that itself refuses to replace, a second link followed by
// removing the first, and a look followed by a plain rename. The next way is tried only on errors
// that can mean the current one is not supported; any other error is final.
std::error_code renameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return lastError();
    // A file system that cannot refuse by itself refuses a second link where anything stands; then the first goes.
    if (::linkat(fromFolder, from, toFolder, to, 0) == 0) {
        ::unlinkat(fromFolder, from, 0);
        return {};
    }
    // A folder has no second links, nor has every file system: then only a look can tell.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return lastError();
    struct stat there {};
    if (::fstatat(toFolder, to, &there, AT_SYMLINK_NOFOLLOW) == 0)
        return std::make_error_code(std::errc::file_exists);
    return ::renameat(fromFolder, from, toFolder, to) == 0 ? std::error_code() : lastError();
}

std::error_code makeFolder(const fs::path& path)
{
    // A path with a slash at its end has no file name: "saves/town/" becomes "saves/town", whose
    // parent is then "saves" and not the folder itself.
    const fs::path folder = path.has_filename() ? path : path.parent_path();
    std::error_code unknown;
    if (folder.has_parent_path() && !fs::exists(folder.parent_path(), unknown)) {
        if (std::error_code error = makeFolder(folder.parent_path()); error)
            return error;
    }
    if (::mkdir(folder.c_str(), 0777) != 0)
        return lastError();
    // The new entry lives in the parent, so it is the parent that is synced. Since outer folders
    // are made first, each one is synced into its own parent on the way back.
    syncFolder(folder.parent_path());
    return {};
}

// The handle is opened from the member, because the parameter has been moved from by then. This
// relies on `_writableFolder` being declared before `_writableFolderHandle`. Where the folder
// cannot be opened the handle stays negative, and `keepWritableFolder` tries again.
Files::Files(fs::path resourceFolder, fs::path writableFolder)
    : _searchPaths{std::move(resourceFolder)}, _writableFolder(std::move(writableFolder)),
      _writableFolderHandle(openFolder(_writableFolder))
{}

Files::~Files()
{
    if (_writableFolderHandle >= 0)
        ::close(_writableFolderHandle);
}

Files::FolderState Files::keepWritableFolder(std::error_code& why)
{
    why.clear();
    if (isNamedBy(_writableFolderHandle, _writableFolder))
        return FolderState::Kept;
    const bool hadNone = _writableFolderHandle < 0;
    bool made = false;
    const int handle = openOrMakeFolder(made, why);
    // The claim is made before the old handle is closed. If it is refused, the old handle and all
    // that is remembered stay, so the old folder counts as kept again if it returns to its path.
    if (handle >= 0 && _folderClaim)
        why = _folderClaim(handle);
    if (why) {
        if (handle >= 0)
            ::close(handle);
        return lose(why);
    }
    _lostBecause.clear();
    if (_writableFolderHandle >= 0)
        ::close(_writableFolderHandle); // and with it the claim on the folder that went
    _writableFolderHandle = handle;
    // There was none at the start, and this one is taken as it is.
    if (hadNone && !made)
        return FolderState::Kept;
    // What was remembered, bars included, describes files in the folder that went. Kept any
    // longer, it would be compared with whatever stands in the new one.
    _remembered.clear();
    _folderIsDurable = false;
    syncFolder(_writableFolder.parent_path());
    LOG_WARNING("the folder {} had gone; it is {} again, and everything is written into it anew",
                _writableFolder.string(), made ? "made" : "taken");
    return FolderState::New;
}

int Files::openOrMakeFolder(bool& made, std::error_code& why) const
{
    // Only a missing folder is made. A plain file at the path gives another error, which is left
    // in `errno` for `lastError` below.
    int handle = openFolder(_writableFolder);
    // Nothing stands there, or a link that leads nowhere.
    if (handle < 0 && errno == ENOENT) {
        why = makeFolder(_writableFolder);
        made = !why;
        if (made)
            handle = openFolder(_writableFolder);
    }
    if (handle < 0 && !why)
        why = lastError();
    return handle;
}

Files::FolderState Files::lose(const std::error_code& why)
{
    // Every write asks for the folder anew, so the loss is logged only when its reason differs
    // from the last one stored.
    if (std::exchange(_lostBecause, why) != why)
        LOG_ERROR("the folder {} has gone, and cannot be made again or taken: {}", _writableFolder.string(),
                  why.message());
    return FolderState::Lost;
}

bool Files::holdsWritableFolder() const
{
    // With no folder ever opened there is none that could have gone, so this counts as held.
    return _writableFolderHandle < 0 || isNamedBy(_writableFolderHandle, _writableFolder);
}

void Files::addOwnFiles(std::vector<std::string> names)
{
    if (std::ranges::find(_ownFiles, names) == _ownFiles.end())
        _ownFiles.push_back(std::move(names));
}

std::vector<std::string> Files::namesWith(std::string_view name) const
{
    // Lists are found by their first name alone, so each must have one. A name without a list
    // stands for itself.
    const auto own = std::ranges::find_if(_ownFiles, [&](const auto& names) { return names.front() == name; });
    return own == _ownFiles.end() ? std::vector<std::string>{std::string(name)} : *own;
}

Files::Outcome Files::write(std::string_view name, const Writer& writer, std::error_code& why)
{
    // The second round is for a folder that went during the first. A failure while the folder is
    // still held returns at once.
    for (int tries = 0; tries < 2; ++tries) {
        if (keepWritableFolder(why) == FolderState::Lost)
            return Outcome::NoFolder;
        if (isBarred(name)) {
            why = std::make_error_code(std::errc::file_exists);
            return Outcome::Barred;
        }
        if (!isAsLeft(name))
            why = keepAsideWhatIsNotOurs(name);
        // A file remembered as missing can be "held" too, so it must also exist before changes may
        // be written into it. One remembered with nothing to keep is as it was left but not held,
        // and starts afresh.
        const Start start = holds(name) && identityOf(name) ? Start::Kept : Start::Fresh;
        const bool tried = !why;
        if (tried)
            why = writer(start);
        if (!why) {
            remember(name);
            return Outcome::Written;
        }
        // When the writer never ran, because moving things aside failed, nothing is remembered, so
        // the next write meets the same foreign file and tries to move it again.
        if (holdsWritableFolder()) {
            // Whatever a whole write left behind as it failed is the game's own, with nothing of the player's in it.
            if (tried && start == Start::Fresh)
                rememberWithNothingToKeep(name);
            return Outcome::Failed;
        }
        // The folder may go as the file is written: then it is made again, and written into at once.
        LOG_WARNING("the folder {} went as {} was written: {}", _writableFolder.string(), name, why.message());
    }
    return Outcome::Failed;
}

std::error_code Files::keepAsideWhatIsNotOurs(std::string_view name)
{
    std::error_code why;
    // One file may have been moved before another failed to move. The listener is still told of
    // the first, and the error keeps the writer from running.
    if (const auto kept = keepAside(name, "found", why); kept && _keptAsideListener)
        _keptAsideListener(*kept);
    return why;
}

std::optional<fs::path> Files::keepAside(std::string_view name, std::string_view label, std::error_code& why)
{
    why.clear();
    const int folder = _writableFolderHandle;
    // An empty file holds nothing to keep, and is written over; what goes with it may still be someone else's.
    std::vector<std::string> standing = namesWith(name);
    std::erase_if(standing, [&](const std::string& each) {
        const auto identity = identityOf(each);
        return !identity || (each == name && identity->type == S_IFREG && identity->size == 0);
    });
    std::optional<fs::path> first;
    while (!standing.empty() && !why) {
        const std::string aside = numbered(name, label, firstFreeNumber(name, label));
        while (!standing.empty()) {
            const std::string& each = standing.front();
            // The ending that follows the main name is carried over: with "a.db" and
            // "a.db-journal", number 1 gives "a.db.found-1" and "a.db.found-1-journal". This is
            // why companion names must begin with the main one.
            const std::string newName = aside + each.substr(name.size());
            why = renameWithoutReplacing(folder, each.c_str(), folder, newName.c_str());
            // Something came to stand at the new name meanwhile: the rest go under the next free number.
            if (why == std::errc::file_exists) {
                why.clear();
                break;
            }
            if (why && why != std::errc::no_such_file_or_directory) {
                LOG_ERROR("cannot keep {} aside in {}: {}", each, _writableFolder.string(), why.message());
                break;
            }
            if (!why) {
                LOG_WARNING("{} in {} was not as the game had left it; it is kept as {}", each,
                            _writableFolder.string(), newName);
                if (!first)
                    first = _writableFolder / newName;
            }
            // Only a file that vanished before its move can still leave an error here. There is
            // nothing left of it to keep, so it is dropped from the list like a moved one.
            why.clear();
            standing.erase(standing.begin());
        }
    }
    if (first)
        ::fsync(folder);
    return first;
}

std::string Files::numbered(std::string_view name, std::string_view label, int number)
{
    return fmt::format("{}.{}-{}", name, label, number);
}

int Files::firstFreeNumber(std::string_view name, std::string_view label) const
{
    const std::vector<std::string> names = namesWith(name);
    for (int number = 1;; ++number) {
        const std::string free = numbered(name, label, number);
        // A number is free only if no companion name is taken either; a lone
        // "a.db.found-1-journal" already rules out 1.
        if (std::ranges::none_of(names, [&](const std::string& each) {
                return identityOf(free + each.substr(name.size())).has_value();
            }))
            return number;
    }
}

std::optional<Files::Identity> Files::identityOf(std::string_view name) const
{
    struct stat file {};
    // Links are not followed, so a link is described as itself and differs from the plain file it
    // may lead to.
    if (_writableFolderHandle < 0 ||
        ::fstatat(_writableFolderHandle, std::string(name).c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return Identity{.device = file.st_dev,
                    .inode = file.st_ino,
                    .size = file.st_size,
                    .changed = file.st_ctim.tv_sec * 1'000'000'000LL + file.st_ctim.tv_nsec,
                    .type = file.st_mode & S_IFMT};
}

void Files::remember(std::string_view name)
{
    // The flag is false only after a folder was made or taken anew, so this sync happens once per
    // such folder, with the first file remembered.
    if (!std::exchange(_folderIsDurable, true) && _writableFolderHandle >= 0)
        ::fsync(_writableFolderHandle);
    Remembered& file = _remembered[std::string(name)];
    file.identity = identityOf(name);
    file.bytes = file.identity && file.identity->type == S_IFREG ? readFile(_writableFolder / name).value_or("") : "";
    file.keeps = true;
    file.barred = false;
}

void Files::rememberWithNothingToKeep(std::string_view name)
{
    remember(name);
    _remembered.at(std::string(name)).keeps = false;
}

void Files::bar(std::string_view name)
{
    // The whole entry is replaced, old bytes included. `isAsLeft` refuses a barred entry, so the
    // file cannot count as held until `remember` clears the bar.
    _remembered.insert_or_assign(std::string(name), Remembered{.identity = identityOf(name), .barred = true});
}

bool Files::isBarred(std::string_view name) const
{
    const auto found = _remembered.find(name);
    if (found == _remembered.end() || !found->second.barred)
        return false;
    const auto now = identityOf(name);
    const auto& was = found->second.identity;
    // A rewrite in place changes size or time but not the entry, so the bar stays. Another file
    // put at the name lifts it.
    return now == was || (now && was && now->isSameEntry(*was));
}

bool Files::holds(std::string_view name) const
{
    const auto found = _remembered.find(name);
    return found != _remembered.end() && found->second.keeps && isAsLeft(name);
}

bool Files::isAsLeft(std::string_view name) const
{
    const auto found = _remembered.find(name);
    if (found == _remembered.end() || found->second.barred || !holdsWritableFolder())
        return false;
    Remembered& was = found->second;
    const auto now = identityOf(name);
    // Equal identities settle it without reading, and so do two missing files. After a mere change
    // of permissions the time differs, and the bytes decide.
    if (now == was.identity)
        return true;
    // Only the entry changed, or the file was written anew in place: the bytes tell which.
    if (!now || !was.identity || now->type != S_IFREG || was.identity->type != S_IFREG ||
        now->size != was.identity->size || readFile(_writableFolder / name) != was.bytes)
        return false;
    // Storing the new identity spares the next look from reading the file again; this is why
    // `_remembered` is mutable.
    was.identity = now;
    return true;
}

void Files::addSearchPath(const fs::path& folder)
{
    if (std::ranges::find(_searchPaths, folder) == _searchPaths.end())
        _searchPaths.push_back(folder);
}

std::optional<fs::path> Files::find(std::string_view name) const
{
    // With search paths A and B and the preferred folder "ja", "x.png" is tried as A/ja/x.png,
    // B/ja/x.png, A/x.png and B/x.png. An absolute name replaces what it is joined to, so it skips
    // the first pass.
    const auto findIn = [&](const fs::path& subfolder) -> std::optional<fs::path> {
        for (const fs::path& folder : _searchPaths) {
            std::error_code error;
            if (fs::path path = folder / subfolder / name; fs::is_regular_file(path, error))
                return path;
        }
        return std::nullopt;
    };
    if (!_preferredFolder.empty() && fs::path(name).is_relative()) {
        if (auto path = findIn(_preferredFolder))
            return path;
    }
    return findIn({});
}

std::optional<std::string> Files::read(std::string_view name) const
{
    const auto path = find(name);
    return path ? readFile(*path) : std::nullopt;
}

std::optional<std::string> readFile(const fs::path& path)
{
    std::error_code error;
    // Only a plain file is opened: a named pipe in its place would wait for a writer.
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(size, '\0');
    // The size was taken before opening. If the file has shrunk since, the read falls short and
    // gives nothing rather than bytes padded with zeros.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    std::error_code ignored;
    return writeFileAtomically(path, bytes, ignored);
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::error_code& error)
{
    // The draft lies in the same folder as the file, so the rename stays within one file system
    // and swaps the content in one step.
    std::string draft = path.string() + std::string(kDraftEnding);
    error = writeAndSync(draft, bytes);
    if (!error && ::rename(draft.c_str(), path.c_str()) != 0)
        error = lastError();
    if (!error) {
        // The rename is itself a change to the folder, which has to be synced for the new content
        // to outlast a power cut.
        syncFolder(path.parent_path());
        return true;
    }
    LOG_ERROR("cannot write {}: {}", path.string(), error.message());
    if (!draft.empty())
        ::unlink(draft.c_str());
    return false;
}

} // namespace engine
