#pragma once

#include "state/Singleton.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <system_error>

namespace tamro {

// What kept the player's files from being read or written as they should be.
enum class Trouble {
    DiskFull,          // a save could not be written for want of room
    NoWriting,         // the same, because the folder or the file may not be written
    SaveInUse,         // the same, because another program held the save
    WriteFailed,       // the same, for another reason
    SaveKeptAside,     // the save could not be read: it was renamed, and a new town begins
    SettingsKeptAside, // the settings file could not be read: it was renamed, and what could be read is carried over
    SavingBarred,      // the save could not be opened, and nothing is written over it in this run
    SaveLocked,        // another program held the save through the start, and the game cannot go on
    SettingsBarred,    // the settings file could not be read, or not kept aside: it is never written in this run
    SettingsDiskFull,  // the settings could not be written for want of room
    SettingsNoWriting, // the same, because the folder or the file may not be written
    SettingsFailed,    // the same, for another reason
    // The first four again, where there is no earlier save of the town to fall back on.
    DiskFullNoSave,
    NoWritingNoSave,
    SaveInUseNoSave,
    WriteFailedNoSave,
    // The data folder went away during play, and none can be had in its place now, so nothing can be saved:
    FolderLost,        // for a reason that is none of the three below
    FolderInUse,       // the folder in its place is held by another copy of the game
    FolderIsFile,      // something that is not a folder stands in its place
    FolderNotWritable, // it may not be written where the folder goes
    FileKeptAside,     // what stood where one of the game's files goes, not as the game left it, is kept aside
};

struct TroubleReport {
    Trouble trouble;
    std::filesystem::path file; // where what was kept lies: the earlier save, its folder, or the copy set aside
};

// The troubles that the player is to be told of, each kind once in a run.
class Troubles : public Singleton<Troubles> {
public:
    Troubles() = default;

    void report(Trouble trouble, std::filesystem::path file);
    // The oldest report that has not been taken yet.
    std::optional<TroubleReport> takeNext();

    // Called after each new report, for instance to show it.
    void setListener(std::function<void()> listener) { _listener = std::move(listener); }

private:
    std::set<Trouble> _reported;
    std::deque<TroubleReport> _untold;
    std::function<void()> _listener;
};

// A failed write of a file as one of the first four troubles.
Trouble troubleOfWriting(std::error_code error);

// Writes the settings if they have changed or are not in the folder as they were written, and reports a failure as one
// of the settings' own troubles. Does nothing where there are no settings.
void flushSettings();

// Makes the data folder again if it has gone, or takes the one in its place (see `engine::Files::keepWritableFolder`).
// False, with the trouble reported, while there is no folder of the game's own to write into.
bool keepDataFolder();
// Tells the player why there is no data folder, as `engine::Files::keepWritableFolder` said.
void reportLostFolder(std::error_code why);

// Tells the player of each file that the game finds where one of its own goes, and keeps aside.
void watchKeptFiles();

} // namespace tamro
