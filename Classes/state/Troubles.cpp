#include "state/Troubles.h"

#include "engine/core/Files.h"
#include "engine/core/Settings.h"

#include <cerrno>

namespace tamro {

void Troubles::report(Trouble trouble, std::filesystem::path file)
{
    if (!_reported.insert(trouble).second)
        return;
    _untold.push_back({trouble, std::move(file)});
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
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT)
        return Trouble::DiskFull;
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted)
        return Trouble::NoWriting;
    return Trouble::WriteFailed;
}

void flushSettings()
{
    if (!engine::Service<engine::Settings>::exists() || !keepDataFolder())
        return;
    engine::Settings& settings = engine::Settings::get();
    // A file that may not be written over was told of at the start.
    if (settings.flush() || !settings.mayWrite())
        return;
    Trouble trouble = Trouble::SettingsFailed;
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
    engine::Files& files = engine::Files::get();
    std::error_code why;
    if (files.keepWritableFolder(why) != engine::Files::FolderState::Lost)
        return true;
    Troubles::getInstance()->report(Trouble::FolderLost, files.writableFolder());
    return false;
}

} // namespace tamro
