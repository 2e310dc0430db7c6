/*
 * Fills the settings window with three volume buttons in a row and two language buttons below
 * them. A tap on a volume button stores the next level and then builds that one button anew, so
 * its picture and the level its next tap will set come from the same read. A tap on a language
 * button stores the choice, loads the texts again and replaces the whole scene, so nothing here
 * has to relabel itself.
 */
#include "hud/Setting.h"

#include "engine/core/Device.h"
#include "engine/core/Settings.h"
#include "hud/Pieces.h"
#include "scenes/InitLoadingScene.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/Troubles.h"

namespace tamro {
namespace {

constexpr float kRowOffsetY = 35; // every row is this much lower than its number says
constexpr float kWindowRise = 80;
constexpr int kVolumeTagBase = 21250; // plus the kind

// The order must follow VolumeKind, because the kind is used as the index.
constexpr std::array<std::string_view, Setting::kVolumeKindCount> kVolumeKeys{
    AudioManager::kMusicKey, AudioManager::kEffectKey, AudioManager::kVoiceKey};

// A place measured from the window's centre.
Vec2 inRow(float right, float up)
{
    // An up of 205 ends 80 + 205 - 35 = 250 above the centre.
    return centre(right, kWindowRise + up - kRowOffsetY);
}

} // namespace

void Setting::createWindow()
{
    createWindow({470, 600}, centre(0, kWindowRise), /*closable=*/true);
    setTitle(text("setting"));
    addHeading("volume", 205);
    addHeading("language", -25);
    addLine(getChildLayer(), inRow(0, -130));
    addFootPicture(*this, "setting_meadow.png");
    for (int kind = 0; kind < kVolumeKindCount; ++kind)
        showVolumeBtn(kind);
    showLanguageBtn();
}

void Setting::addHeading(std::string_view key, float up)
{
    Layer& content = getChildLayer();
    addLine(content, inRow(0, up + 25));
    content.add(Sprite::fromFrame("setting_point.png")).at(inRow(-160, up));
    content.add(caption(key, 30)).anchored(anchor::kLeft).at(inRow(-140, up));
    addLine(content, inRow(0, up - 25));
}

void Setting::showVolumeBtn(int kind)
{
    // Clamped because the level becomes part of a picture's name.
    const int level = std::clamp(AudioManager::getLevel(kVolumeKeys.at(kind)), 0, AudioManager::kLoudest);
    Layer& content = getChildLayer();
    content.removeChild(kVolumeTagBase + kind);
    Button& button =
        content.addTagged(Button::fromFrame(fmt::format("setting_volume_{}.png", level)), kVolumeTagBase + kind);
    // Kinds 0, 1 and 2 land at -140, 0 and 140.
    button.at(inRow(140 * static_cast<float>(kind - 1), 90));
    button.add(label(numberedText("volume_", kind), 20, kCream)).at(button.width() / 2, 20);
    // The loudest level is followed by 0. The level captured here stays right only because every
    // change replaces the button.
    button.onTap([this, kind, level] { setVolume(kind, (level + 1) % (AudioManager::kLoudest + 1)); });
}

void Setting::setVolume(int kind, int level)
{
    constexpr int kClicksAtOnce = 4;

    Settings::get().set(kVolumeKeys.at(kind), level);
    flushSettings();
    // Music at level 0 is stopped, and at other levels restarted. Effects and voices only have
    // their level stored.
    if (kind == kMusic && level == 0)
        AudioManager::getInstance()->stopBGM();
    else if (kind == kMusic)
        AudioManager::getInstance()->restartBGM();
    // Must follow the storing, since the new button shows the stored level.
    showVolumeBtn(kind);
    play(sound::kClick, kClicksAtOnce);
}

void Setting::showLanguageBtn()
{
    addLanguageBtn(kLanguageJapanese, "简体中文", -100);
    addLanguageBtn(kLanguageEnglish, "English", 100);
}

void Setting::addLanguageBtn(int language, std::string name, float right)
{
    const bool current = dataManager().getLanguageType() == language;
    Button& button =
        getChildLayer().add(Button::fromFrame(current ? "setting_language_1.png" : "setting_language_0.png"));
    button.at(inRow(right, -90)).add(label(std::move(name), 26, kCream)).centred();
    onClickLocked(button, [language] {
        dataManager().setLanguageType(language);
        TranslateManager::getInstance()->load();
        Director::get().replaceScene(InitLoading::scene());
    });
}

void Setting::showReviewBtn()
{
    Button& button = getChildLayer().add(Button::fromFrame("setting_review.png")).at(centre(-140, -140));
    button.add(caption("review", 18, kCream)).at(button.width() / 2, 20);
    onTapLocked(button, [] { dataManager().setReviewFlg(1); });
}

} // namespace tamro
