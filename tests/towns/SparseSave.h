#pragma once

#include "engine/core/Files.h"
#include "state/DataManager.h"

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

} // namespace test
