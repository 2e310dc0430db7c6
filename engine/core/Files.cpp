#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::error_code writeAndSync(const fs::path& path, std::string_view bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return lastError();
    std::error_code error;
    while (!bytes.empty() && !error) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0)
            error = std::make_error_code(std::errc::no_space_on_device);
        else if (errno != EINTR)
            error = lastError();
    }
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
    return handle >= 0 && ::fstat(handle, &held) == 0 && held.st_nlink > 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

bool isThere(const fs::path& path)
{
    std::error_code unknown;
    return fs::exists(fs::symlink_status(path, unknown));
}

fs::path firstFreeNumbered(const fs::path& path, std::string_view label)
{
    fs::path numbered;
    for (int number = 1; numbered.empty() || isThere(numbered); ++number)
        numbered = fmt::format("{}.{}-{}", path.string(), label, number);
    return numbered;
}

std::error_code makeFolder(const fs::path& path)
{
    const fs::path folder = path.has_filename() ? path : path.parent_path();
    std::error_code unknown;
    if (folder.has_parent_path() && !fs::exists(folder.parent_path(), unknown)) {
        if (std::error_code error = makeFolder(folder.parent_path()); error)
            return error;
    }
    if (::mkdir(folder.c_str(), 0777) != 0)
        return lastError();
    syncFolder(folder.parent_path());
    return {};
}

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
    std::error_code unknown;
    const bool hadNone = _writableFolderHandle < 0;
    const bool wasThere = isThere(_writableFolder);
    if (!wasThere)
        why = makeFolder(_writableFolder);
    else if (!fs::is_directory(_writableFolder, unknown))
        why = std::make_error_code(std::errc::file_exists); // a file is no folder to write in
    if (!why && _folderClaim)
        why = _folderClaim(_writableFolder);
    // A folder that the game did not make may hold someone else's files where the game's go.
    if (!why && wasThere && !hadNone)
        why = keepAsideWhatIsNotOurs();
    const int handle = why ? -1 : openFolder(_writableFolder);
    if (handle < 0) {
        if (!why)
            why = lastError();
        if (std::exchange(_lostBecause, why) != why)
            LOG_ERROR("the folder {} has gone, and cannot be made again or taken: {}", _writableFolder.string(),
                      why.message());
        return FolderState::Lost;
    }
    _lostBecause.clear();
    if (_writableFolderHandle >= 0)
        ::close(_writableFolderHandle);
    _writableFolderHandle = handle;
    // There was none at the start, and this one is taken as it is.
    if (hadNone && wasThere)
        return FolderState::Kept;
    _remembered.clear();
    _folderIsDurable = false;
    syncFolder(_writableFolder.parent_path());
    LOG_WARNING("the folder {} had gone; it is {} again, and everything is written into it anew",
                _writableFolder.string(), wasThere ? "taken" : "made");
    return FolderState::New;
}

bool Files::holdsWritableFolder() const
{
    return _writableFolderHandle < 0 || isNamedBy(_writableFolderHandle, _writableFolder);
}

void Files::addOwnFiles(std::vector<std::string> names)
{
    if (std::ranges::find(_ownFiles, names) == _ownFiles.end())
        _ownFiles.push_back(std::move(names));
}

std::error_code Files::keepAsideWhatIsNotOurs() const
{
    for (const std::vector<std::string>& names : _ownFiles) {
        if (std::ranges::none_of(names, [&](const std::string& name) { return isThere(_writableFolder / name); }))
            continue;
        const std::string& main = names.front();
        const std::string aside = firstFreeNumbered(_writableFolder / main, "found").filename().string();
        for (const std::string& name : names) {
            if (!isThere(_writableFolder / name))
                continue;
            // A file that belongs with the main one keeps its ending, so that the two still go together.
            const std::string newName = aside + name.substr(name.starts_with(main) ? main.size() : 0);
            if (::rename((_writableFolder / name).c_str(), (_writableFolder / newName).c_str()) != 0) {
                const std::error_code error = lastError();
                LOG_ERROR("cannot keep {} aside in {}: {}", name, _writableFolder.string(), error.message());
                return error;
            }
            LOG_WARNING("{} in {} was not written by this game; it is kept as {}", name, _writableFolder.string(),
                        newName);
        }
    }
    syncFolder(_writableFolder);
    return {};
}

std::optional<Files::FileIdentity> Files::identityOf(std::string_view name) const
{
    struct stat file {};
    if (::stat((_writableFolder / name).c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return std::nullopt;
    return FileIdentity{.device = file.st_dev, .inode = file.st_ino, .size = file.st_size};
}

void Files::remember(std::string_view name)
{
    if (!std::exchange(_folderIsDurable, true))
        syncFolder(_writableFolder);
    _remembered.insert_or_assign(std::string(name), identityOf(name));
}

bool Files::holds(std::string_view name) const
{
    const auto found = _remembered.find(name);
    return found != _remembered.end() && holdsWritableFolder() && identityOf(name) == found->second;
}

void Files::addSearchPath(const fs::path& folder)
{
    if (std::ranges::find(_searchPaths, folder) == _searchPaths.end())
        _searchPaths.push_back(folder);
}

std::optional<fs::path> Files::find(std::string_view name) const
{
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
    const fs::path draft = path.string() + std::string(kDraftEnding);
    error = writeAndSync(draft, bytes);
    if (!error && ::rename(draft.c_str(), path.c_str()) != 0)
        error = lastError();
    if (!error) {
        syncFolder(path.parent_path());
        return true;
    }
    LOG_ERROR("cannot write {}: {}", path.string(), error.message());
    ::unlink(draft.c_str());
    return false;
}

} // namespace engine
