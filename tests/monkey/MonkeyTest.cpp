// A short round from each start. For a longer hunt, or to repeat a failure, set these in the environment:
//     TAMRO_MONKEY_SEED     the first round's seed
//     TAMRO_MONKEY_ROUNDS   how many rounds, each with the next seed
//     TAMRO_MONKEY_INPUTS   how many inputs in each round

#include "tests/monkey/Monkey.h"
#include "tests/towns/QuickKeys.h"
#include "tests/towns/Towns.h"

#include <gtest/gtest.h>

#include <csignal>

namespace test {
namespace {

int setting(const char* name, int usual)
{
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : usual;
}

// While it exists, a crash tells its story first.
class LastWords {
public:
    explicit LastWords(std::function<std::string()> story)
    {
        _story = std::move(story);
        handleCrashes(tell);
    }
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;
    ~LastWords() { handleCrashes(SIG_DFL); }

private:
    static void handleCrashes(void (*handler)(int))
    {
        std::signal(SIGABRT, handler);
#ifndef __SANITIZE_ADDRESS__
        std::signal(SIGSEGV, handler);
#endif
    }

    static void tell(int signal)
    {
        handleCrashes(SIG_DFL);
        std::fputs(_story().c_str(), stderr);
        std::raise(signal);
    }

    static inline std::function<std::string()> _story;
};

// One more heart fills any rabbit's gauge, letters and a visitor are on their way, and the purses are all but empty.
void buildFondAndPoorTown()
{
    constexpr int kVisitor = 6;
    constexpr int kVisitorGoal = 50;

    tamro::DataManager& game = tamro::dataManager();
    buildMiddlingTown();
    game.cheatRelationship49();
    game.setGachaPoint(tamro::kFullGachaPoint - 1);
    for (int i = 0; i < kVisitorGoal; ++i)
        game.addSpawnFriendNum(kVisitor);
    game.subCoin(game.getCoin() - 300);
    game.subGold(game.getGold() - 500);
}

struct Start {
    const char* name;
    void (*prepare)();
};

std::ostream& operator<<(std::ostream& out, const Start& start)
{
    return out << start.name;
}

class MonkeyTest : public testing::TestWithParam<Start> {
    QuickKeys _quickKeys;
};

TEST_P(MonkeyTest, BreaksNothing)
{
    const int firstSeed = setting("TAMRO_MONKEY_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + setting("TAMRO_MONKEY_ROUNDS", 1); ++seed) {
        Monkey monkey(seed);
        const auto story = [&] { return fmt::format("TAMRO_MONKEY_SEED={}, after:\n{}", seed, monkey.lastInputs()); };
        const LastWords lastWords(story);
        try {
            monkey.start(GetParam().prepare);
            tamro::dataManager().save();
            monkey.play(setting("TAMRO_MONKEY_INPUTS", 2500));
        } catch (const std::exception& broken) {
            ADD_FAILURE() << broken.what() << '\n' << story();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(From, MonkeyTest,
                         testing::Values(Start{"ANewGame", nullptr}, Start{"AMiddlingTown", buildMiddlingTown},
                                         Start{"AFondAndPoorTown", buildFondAndPoorTown},
                                         Start{"AFullTown", buildFullTown}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace test
