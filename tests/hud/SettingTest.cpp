/*
 * Drives the settings window and the review window as a player would, and checks what each tap
 * leaves behind: the stored value, the picture on the button, the sound and the loaded files. The
 * settings tests share a fixture that opens the window before each of them. Changing the language
 * closes that window and rebuilds the scene, so the test has to open it again to look at the
 * result.
 */
#include "hud/Setting.h"
#include "engine/core/Files.h"
#include "engine/core/Plist.h"
#include "engine/core/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "tests/hud/Hud.h"

namespace test {
namespace {

class SettingWindow : public Hud {
protected:
    SettingWindow()
    {
        startTown();
        tap(tagged(TAG_SETTING_BTN));
    }

    Label& volumeCaption(int kind) const { return labelled(numberedText("volume_", kind)); }

    // Parses the settings file afresh on each call, so a level that had changed only in memory
    // would not pass.
    int storedLevel(std::string_view key) const
    {
        return parsePlist(readFile(folder.path() / Settings::kFileName).value())[key].asInt();
    }
};

TEST_F(SettingWindow, EachVolumeStepsThroughFourLevelsAndIsStoredAtOnce)
{
    for (const auto& [kind, key] : {std::pair{0, "keybgm"}, {1, "keyse"}, {2, "keyvoice"}}) {
        // The first tap is expected to give 0 and the fourth 3. Each volume is thus back at 3 when
        // the next one's turn comes, which the sound checks below rely on.
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(fmt::format("{} {}", key, level));
            const int clicks = audio().timesStarted("se/click.mp3");
            tap(volumeCaption(kind));
            EXPECT_EQ(storedLevel(key), level);
            EXPECT_EQ(volumeCaption(kind).ancestor<Button>()->frameName(), fmt::format("setting_volume_{}.png", level));
            // Only the music volume at level 0 stops the music. The other two volumes leave it
            // playing.
            EXPECT_EQ(audio().music(), kind == 0 && level == 0 ? "" : "bgm/main.mp3");
            // The click is played after the new level applies: turning the effects down to 0 is
            // silent, and the tap from 0 to 1 is heard again.
            EXPECT_EQ(audio().timesStarted("se/click.mp3") - clicks, kind == 1 && level == 0 ? 0 : 1);
        }
    }
}

TEST_F(SettingWindow, TheLanguageChangesBothWaysWithoutARestart)
{
    const std::string english = text("setting");
    // Where the picture that a screen asks for by this name comes from.
    const auto fileOf = [](std::string_view name) {
        return *TextureCache::get().load(name)->source<std::filesystem::path>();
    };
    // The loop needs English as its starting point, since its first step must be a real change.
    ASSERT_EQ(fileOf("yuebuzu.png"), resourceFolder() / "en/yuebuzu.png");

    // The language that is already chosen is loaded again all the same.
    for (const auto& [name, language, locale] : {std::tuple{"简体中文", kLanguageJapanese, "ja"},
                                                 {"English", kLanguageEnglish, "en"},
                                                 {"English", kLanguageEnglish, "en"}}) {
        SCOPED_TRACE(locale);
        tap(labelled(name));
        EXPECT_EQ(game().getLanguageType(), language);
        EXPECT_EQ(windowCount(), 0);
        tap(tagged(TAG_SETTING_BTN));
        EXPECT_EQ(reads(english), language == kLanguageEnglish);
        EXPECT_EQ(labelled(name).ancestor<Button>()->frameName(), "setting_language_1.png");

        const std::string other = language == kLanguageEnglish ? "ja" : "en";
        EXPECT_TRUE(runtime().frames.hasSheet(fmt::format("images/image_{}", locale)));
        EXPECT_FALSE(runtime().frames.hasSheet("images/image_" + other));
        EXPECT_EQ(fileOf("yuebuzu.png"), resourceFolder() / locale / "yuebuzu.png");
        EXPECT_EQ(fileOf("op/op_skip.png"), resourceFolder() / locale / "op/op_skip.png");
        // This picture has no copy in a language folder, so it must still come from the shared one
        // whatever the language.
        EXPECT_EQ(fileOf("images/bg.png"), resourceFolder() / "images/bg.png");
    }
    // The headers of the earlier scenes have stopped listening.
    send(event::kAddCoin, 1);
    EXPECT_EQ(game().getCoin(), kCoins + 1);
}

TEST_F(SettingWindow, ItsReviewButtonWouldEndTheAsking)
{
    tagged<Setting>(TAG_MODAL).showReviewBtn();
    tap(picture("setting_review.png"));
    EXPECT_EQ(game().getReviewFlg(), 1);
}

using ReviewWindow = Hud;

TEST_F(ReviewWindow, TakesOneAnswerAndOnlyAGoodOneClosesIt)
{
    startTown([] { game().setCurrentLv(9); });
    EXPECT_FALSE(has("reviewbtn"));
    game().setCurrentLv(10);
    for (const int stars : {3, 4}) {
        SCOPED_TRACE(stars);
        // The answer of the round before has ended the asking. Without this reset the button would
        // not return for the second round.
        game().setReviewFlg(0);
        waitForButtons();
        tap("reviewbtn");
        EXPECT_FALSE(has(nodeName::kCloseMenu));
        // The stars' names count from zero, so three stars are btn_2. The tap on star_4 that
        // follows comes too late and must not change the number of lit stars.
        tap(fmt::format("btn_{}", stars - 1), 0.2f);
        tapAt(placeOf(named("star_4")), 0.2f);
        EXPECT_EQ(picturesIn(scene(), "main_review_star_1.png"), stars);

        wait(1.1f);
        EXPECT_FALSE(has("reviewbtn"));
        // Three stars bring up a text that stays until the cross is tapped. Four stars close the
        // window without another tap.
        EXPECT_EQ(reads(text("review_txt_1")), stars == 3);
        if (stars == 3)
            tapCross();
        EXPECT_EQ(windowCount(), 0);
    }
}

} // namespace
} // namespace test
