// The text that the host hands back to restore a save: a rejected one leaves the save, the state and the folder as
// they were, and an accepted one becomes the save, whole, and loads within the rules' bounds. The seed that holds a
// save was made under QuickKeys, as this fuzzer runs, and with the build's default password.
#include "engine/core/Base64.h"
#include "engine/core/Events.h"
#include "engine/core/Files.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/SaveFormat.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/fuzz/SaveChecks.h"
#include "tests/towns/Towns.h"

namespace {
using namespace tamro;
using namespace fuzz;

struct World : StateWorld {
    World()
    {
        test::buildMiddlingTown();
        dataManager().save();
        original = dataManager().base64Encode();
    }

    int restores = 0;
    engine::Listener listener = engine::listen(event::kCloudLoadSuccees, [this] { ++restores; });
    std::string original;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    world.random.reset();
    const std::string folderBefore = world.folder.listing();
    const std::vector<keyValue> stateBefore = dataManager().getSaveData();
    const int restoresBefore = world.restores;

    const std::string_view text = textOf(data, size);
    if (!dataManager().cloudLoad(text)) {
        require(world.folder.listing() == folderBefore, "a rejected restore changed the folder");
        require(dataManager().getSaveData() == stateBefore, "a rejected restore changed the state");
        require(world.restores == restoresBefore, "a rejected restore was announced");
        return 0;
    }
    require(world.restores == restoresBefore + 1, "the restore was not announced once");
    require(base64::decode(dataManager().base64Encode()) == base64::decode(text), "the restored save is not whole");
    const std::vector<keyValue> restored = dataManager().getSaveData();
    checkBounds(saveFormat::read(rowsOf(restored), kToday).state);

    // Back to the town that the next input starts from.
    require(dataManager().cloudLoad(world.original), "the game cannot restore its own save");
    return 0;
}
