/*
 * Checks how texts are looked up, filled in and named, at three depths: the bare placeholder
 * filler, a folder that holds just a few written-out texts, and the game's own resources. The
 * language type kept by the data manager decides which text set the translate manager reads, so a
 * test sets the type first and then loads the texts. Both fixtures destroy the services and the
 * data manager afterwards, so that no name or language leaks into the next test.
 */
#include "services/TranslateManager.h"
#include "engine/core/Device.h"
#include "engine/core/Plist.h"
#include "tests/services/ServicesFixture.h"

#include <fstream>

using namespace tamro;
namespace fs = std::filesystem;

namespace {

struct Translation : test::ServicesFixture {
    static TranslateManager& texts() { return *TranslateManager::getInstance(); }

    static void choose(int language)
    {
        // The manager outlives one choice and may still hold the texts of the last language, hence
        // the load after the change.
        dataManager().setLanguageType(language);
        texts().load();
    }
};

// With a few known texts in place of the game's.
struct KnownTexts : testing::Test, test::Sandbox {
    // One temporary folder is both the resource folder and the writable one, so what `write` puts
    // there is found as a resource.
    Runtime runtime{folder.path(), folder.path()};

    KnownTexts()
    {
        // "lines" has a written-out backslash and n first and a real line break second; both must
        // come out as real breaks.
        const Value::Dictionary strings{{"lines", "one\\ntwo\nthree"}, {"rate", "%s an hour"}, {"rabit_3", "Clover"}};
        write("plists/strings_en.plist", strings);
        for (int rabit = 0; rabit < kRabitCount; ++rabit)
            write(fmt::format("contact/_mail_{}_en.plist", rabit),
                  Value::List{std::to_string(rabit), "{name_3}\\n{name_3} and {name_40}"});
        dataManager().setLanguageType(kLanguageEnglish);
    }

    void TearDown() override
    {
        destroyServices();
        DataManager::destroyInstance();
    }

    void write(const std::string& name, const Value& root)
    {
        fs::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name) << formatPlist(root);
    }
};

TEST_F(KnownTexts, LineBreaksAndPlaceholdersAreFilledAndAMissingKeyStandsForItself)
{
    EXPECT_EQ(text("lines"), "one\ntwo\nthree");
    EXPECT_EQ(text("rate", 12), "12 an hour");
    EXPECT_EQ(text("absent"), "absent");
    EXPECT_EQ(log.take("plist absent not found"), 1U);
}

TEST_F(KnownTexts, LettersUseTheCurrentNamesWhichAreStoredAtOnce)
{
    TranslateManager& texts = *TranslateManager::getInstance();
    EXPECT_EQ(texts.getMailTxt(39, 0), "39");

    // The name itself holds a placeholder, which must come through untouched when the name is put
    // into a letter.
    texts.setRabitName(3, "%s兔");
    EXPECT_EQ(texts.getMailTxt(0, 1), "%s兔\n%s兔 and {name_40}");
    EXPECT_EQ(loadPlist(Settings::kFileName)["rabit_name_3"].asString(), "%s兔");
    // An empty name brings back the one from the strings, "Clover".
    texts.setRabitName(3, "");
    EXPECT_EQ(texts.getMailTxt(0, 1), "Clover\nClover and {name_40}");

    texts.load();
    // Rabbits run from 0 to 39 and each has letters 0 and 1 here, so these are the nearest misses
    // on every side.
    for (const auto& [rabit, letter] : {std::pair{-1, 0}, {40, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(texts.getMailTxt(rabit, letter), "");
    EXPECT_EQ(texts.getActiveSkillName(0) + texts.getActiveSkillUnit(-1), "");
    EXPECT_EQ(texts.getPosition(0), Vec2{});
}

TEST_F(Translation, OnlyOneLanguageTypeChoosesTheSecondTextSet)
{
    for (const auto& [language, locale] : {std::pair{9, "ja"}, {0, "en"}, {1, "en"}}) {
        choose(language);
        EXPECT_EQ(texts().getLocale(), locale);
        EXPECT_EQ(texts().getRabitName(0),
                  loadPlist(fmt::format("plists/strings_{}.plist", locale))["rabit_0"].asString());
        EXPECT_EQ(texts().getTrophieTitles().size(), 12U);
        EXPECT_EQ(texts().getDailyMissionTitles().back(), text("daily_mission_title_5"));
        EXPECT_EQ(texts().getDailyMissionDetails().back(), text("daily_mission_detail_5"));
    }
}

TEST_F(Translation, TitlesAndSkillsGoByLevel)
{
    // A title's last level is included: 25 still has title 0 and 26 has title 1.
    for (const auto& [level, title] : {std::pair{-1, 0}, {25, 0}, {26, 1}, {501, 7}, {701, 8}, {5000, 12}, {5001, 13}})
        EXPECT_EQ(texts().getLvTitle(level), numberedText("player_title_", title)) << level;

    const std::array<int, 3> skills[] = {{0, 3, 300}, {1, 0, 100}, {2, 3, 19}, {3, 2, 120},
                                         {4, 2, 70},  {5, 1, 15},  {6, 5, 0},  {-1, 5, 0}};
    for (const auto& [type, level, percent] : skills)
        EXPECT_EQ(texts().getActiveSkillUpPercent(type, level), percent) << type;
}

TEST_F(Translation, OnlyPureWhiteLabelsAreWarmed)
{
    EXPECT_EQ(texts().getLabel("a", 20, kWhite)->color(), (Color{255, 250, 240}));
    EXPECT_EQ(texts().getLabel("a", 20, {255, 255, 254})->color(), (Color{255, 255, 254}));
}

TEST(Placeholders, AreFilledInOrderAndNothingElseIsInterpreted)
{
    // A placeholder without an argument stays as written, and inserted text is not searched again.
    // The sign counts towards the width, so -4 in `%03d` gives "-04".
    const std::tuple<const char*, Value::List, const char*> cases[] = {
        {"%s has %d%%", {"Bo", 50}, "Bo has 50%"},
        {"%02d:%3d:%ld:%03d", {5, 7, 9, -4}, "05:  7:9:-04"},
        {"%d and %s", {1}, "1 and %s"},
        {"%s%s", {"%s", "%%"}, "%s%%"},
        {"%n %x 100% sure %999999999d %", {1}, "%n %x 100% sure %999999999d %"},
        {"%%d %0", {1}, "%d %0"},
    };
    for (const auto& [text, arguments, filled] : cases)
        EXPECT_EQ(fillPlaceholders(text, arguments), filled);
}

} // namespace
