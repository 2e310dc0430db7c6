#pragma once

#include "engine/core/Files.h"
#include "state/DataManager.h"
#include "state/SaveStore.h"
#include "state/Sqlite.h"

namespace test {

// Leaves a save that says nothing but that the tutorial has ended, so that the game's next save must change the file.
// It needs the Clock and Random services.
inline void writeSparseSave(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "data.sqlite");
    const engine::Files files(folder, folder);
    tamro::DataManager data;
    while (!data.getTutorialEndFlg())
        data.incTutorialState();
    data.save({{"_tutorialState", std::to_string(data.getTutorialState())}});
}

// What the save in `folder` holds under `key`, read as another program would; the empty text for nothing.
inline std::string savedValue(const std::filesystem::path& folder, const std::string& key)
{
    tamro::sql::Connection db(folder / "data.sqlite", tamro::SaveStore::password());
    tamro::sql::Statement select(db, ("SELECT value FROM params WHERE key = '" + key + "'").c_str());
    return select.nextRow() ? select.text(0) : "";
}

} // namespace test
