/*
 * Collects what went wrong with the player's files and turns system error codes into the kinds of
 * trouble that can be told. Reports wait in a queue until takeNext hands them out, oldest first,
 * and the listener only signals that one has come. The free functions below check the data folder
 * or write the settings, and report through the one Troubles instance.
 */
#include "state/Troubles.h"

#include "engine/core/Files.h"
#include "engine/core/Settings.h"

#include <cerrno>

namespace tamro {

void Troubles::report(Trouble trouble, std::filesystem::path file)
{
    // A kind stays in the set after its report is taken, so a second one is dropped even when it
    // names another file.
    if (!_reported.insert(trouble).second)
        return;
    _untold.push_back({trouble, std::move(file)});
    // Called after the report is queued, so that a listener can take it at once.
    if (_listener)
        _listener();
}

std::optional<TroubleReport> Troubles::takeNext()
{
    if (_untold.empty())
        return std::nullopt;
    TroubleReport next = std::move(_untold.front());
    _untold.pop_front();
    return next;
}

Trouble troubleOfWriting(std::error_code error)
{
    // EDQUOT, a used-up disk quota, has no std::errc name, so its raw value is compared.
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT)
        return Trouble::DiskFull;
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted)
        return Trouble::NoWriting;
    return Trouble::WriteFailed;
}

void flushSettings()
{
    // Where the folder is lost, keepDataFolder has already reported it, so no settings trouble is
    // added.
    if (!engine::Service<engine::Settings>::exists() || !keepDataFolder())
        return;
    engine::Settings& settings = engine::Settings::get();
    // A file that may not be written over was told of at the start.
    if (settings.flush() || !settings.mayWrite())
        return;
    Trouble trouble = Trouble::SettingsFailed;
    // Maps the general kinds to the settings' own: a full disk comes back as DiskFull and is
    // reported as SettingsDiskFull.
    switch (troubleOfWriting(settings.lastFailure())) {
    case Trouble::DiskFull:
        trouble = Trouble::SettingsDiskFull;
        break;
    case Trouble::NoWriting:
        trouble = Trouble::SettingsNoWriting;
        break;
    default:
        break;
    }
    Troubles::getInstance()->report(trouble, settings.path());
}

bool keepDataFolder()
{
    std::error_code why;
    if (engine::Files::get().keepWritableFolder(why) != engine::Files::FolderState::Lost)
        return true;
    reportLostFolder(why);
    return false;
}

void reportLostFolder(std::error_code why)
{
    Trouble trouble = Trouble::FolderLost;
    if (why == std::errc::resource_unavailable_try_again)
        trouble = Trouble::FolderInUse;
    else if (why == std::errc::not_a_directory || why == std::errc::file_exists)
        trouble = Trouble::FolderIsFile;
    else if (troubleOfWriting(why) == Trouble::NoWriting)
        trouble = Trouble::FolderNotWritable;
    Troubles::getInstance()->report(trouble, engine::Files::get().writableFolder());
}

void watchKeptFiles()
{
    engine::Files::get().setKeptAsideListener(
        [](const std::filesystem::path& kept) { Troubles::getInstance()->report(Trouble::FileKeptAside, kept); });
}

} // namespace tamro
