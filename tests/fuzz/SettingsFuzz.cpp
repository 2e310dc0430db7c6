// The settings file, as the game finds it at its start: whatever it holds, the volumes, the names and the cool-down
// read within bounds, and a change leaves every other setting as it was read.
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/Records.h"
#include "tests/fuzz/Fuzz.h"

#include <algorithm>
#include <climits>

namespace {
using namespace tamro;
using namespace fuzz;

struct World {
    World() { quietLog(); }

    Scratch folder;
    engine::Files files{folder.path(), folder.path()};
    FixedClock clock;
    FakeHost host;
};

// What the game reads from the file.
std::vector<std::string> readings()
{
    const engine::Settings& settings = engine::Settings::get();
    std::vector<std::string> values;
    for (const std::string_view key : {AudioManager::kMusicKey, AudioManager::kEffectKey, AudioManager::kVoiceKey}) {
        const int level = AudioManager::getLevel(key);
        const float volume = AudioManager::getVolume(level);
        require(volume >= 0 && volume <= 1, "the volume {} of level {}", volume, level);
        values.push_back(std::to_string(level));
    }
    for (int rabit = 0; rabit < kRabitCount; ++rabit)
        values.push_back(settings.getString(fmt::format("rabit_name_{}", rabit)));
    values.push_back(std::to_string(settings.getBool(Pevmanager::kFreeKey)));
    values.push_back(std::to_string(settings.getInt(Pevmanager::kCoolDownKey)));
    values.push_back(std::to_string(settings.getInt("GameTime")));
    const int coolDown = Pevmanager::getInstance()->getcd();
    require(coolDown >= 0, "a cool-down of {}", coolDown);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    const auto file = world.folder.path() / engine::Settings::kFileName;
    if (!engine::writeFileAtomically(file, textOf(data, size)))
        std::abort();

    std::vector<std::string> read;
    {
        engine::Settings settings;
        read = readings();
        // A damaged file is kept aside, and would pile up.
        if (!settings.keptAside().empty())
            std::filesystem::remove(settings.keptAside());
        // As the game does when it counts its starts.
        settings.set("GameTime", std::int64_t{settings.getInt("GameTime")} + 1);
    }
    engine::Settings settings;
    std::vector<std::string> again = readings();
    read.back() = std::to_string(std::min(std::stoll(read.back()) + 1, static_cast<long long>(INT_MAX)));
    require(again == read, "a change lost or altered another setting");
    return 0;
}
