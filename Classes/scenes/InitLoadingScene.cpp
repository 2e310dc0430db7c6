/*
 * Loads the sounds, sheets and skeletons that later scenes use, then picks the scene to show.
 * headStart spreads sheets and skeletons over many frames while another scene runs it; init later
 * goes through sounds and sheets in one go, once the language is settled. onEnter chooses Main or
 * Opening by the tutorial flag. If the save is still busy, waitForSave polls it and then replaces
 * the scene with a fresh one, so that init runs again in the save's language.
 */
#include "scenes/InitLoadingScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonCache.h"
#include "scenes/Opening.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/Troubles.h"
#include "town/Friend.h"
#include "town/Main.h"
#include "town/Rabit.h"
#include "widgets/Notice.h"
#include "widgets/Style.h"

namespace tamro {
namespace {

// The locale's code completes the name.
constexpr std::string_view kLocaleSheet = "images/image_";

// Runs during static initialisation, because LOAD_SE is built from it. What it calls must not rely
// on objects that another source file initialises dynamically, since that order is not fixed.
std::vector<std::string> soundsToPreload()
{
    using namespace sound;
    std::vector<std::string> files;
    for (const Effect& effect :
         {kClap,       kUsaMax,      kNewspaperExp,   kLetterTap, kTowerDirection, kGold,
          kBonusTap,   kFeverResult, kGachaDuplicate, kGachaTel,  kTowerUpgrade,   kFeverSting,
          kMainSting,  kCamera,      kClick,          kChime,     kCoin,           kCollectionStar,
          kDailyStamp, kDrill,       kError,          kGacha,     kRaidClick,      kTessurin})
        files.emplace_back(effect.file);
    for (int no = 0; no < kRabitCount; ++no)
        files.push_back(voice::ofRabit(no));
    files.insert(files.end(), {voice::kPomeranian, voice::kSheep});
    return files;
}

// Friends are listed by look, not by id, and duplicates are kept: two ids with one look would put
// the same files in the list twice.
std::vector<std::string> skeletonsToPreload()
{
    std::vector<std::string> files{Rabit::skeletonFiles(Rabit::kNewcomer), Friend::skeletonFiles(Friend::kSheep),
                                   Friend::skeletonFiles(Friend::kPome)};
    for (int no = 0; no < kRabitCount; ++no)
        files.push_back(Rabit::skeletonFiles(no));
    for (int id = 0; id < kFriendCount; ++id)
        files.push_back(Friend::skeletonFiles(Friend::lookOf(id)));
    return files;
}

void loadSheet(const std::string& sheet)
{
    SpriteFrameCache& frames = SpriteFrameCache::get();
    // The locale entry is only the start of a name, so it cannot be loaded as it stands like the
    // other sheets.
    if (sheet != kLocaleSheet) {
        frames.addSheet(sheet);
        return;
    }
    // Both languages go first, because the scene runs again after a change of language and frames
    // of the old sheet would otherwise stay in the cache. With the locale "en", the ja and en
    // sheets are removed and the en sheet is added.
    frames.removeSheet(sheet + "ja");
    frames.removeSheet(sheet + "en");
    frames.addSheet(sheet + TranslateManager::getInstance()->getLocale());
}

// A picture with words is drawn once for each language, into a folder named after the locale.
void preferLocaleFiles()
{
    Files::get().setPreferredFolder(TranslateManager::getInstance()->getLocale());
    TextureCache::get().forgetMoved();
}

} // namespace

const std::vector<std::string> InitLoading::LOAD_SE = soundsToPreload();

const std::vector<std::string> InitLoading::LOAD_IMAGE = {"images/main0",           "images/main1", "images/main2",
                                                          "images/main3",           "images/main4", "images/main5",
                                                          std::string(kLocaleSheet)};

Action InitLoading::headStart()
{
    // The pauses keep the frames short, and few decoded pictures waiting in memory at once.
    constexpr float kSheetPause = 0.12f;
    constexpr float kSkeletonPause = 0.02f;

    std::vector<Action> sheets;
    for (const std::string& sheet : LOAD_IMAGE) {
        // The locale's sheet is left to init: asking for the locale here would open the save
        // early. The other six sheets take at least 6 x 0.12 = 0.72 seconds, within the 1.5
        // seconds that Splash stays.
        if (sheet != kLocaleSheet)
            sheets.push_back(sequence(call([sheet] { loadSheet(sheet); }), delay(kSheetPause)));
    }
    std::vector<Action> skeletons;
    // Each step keeps its own copy of the name, as the list is gone by the time the step runs.
    for (const std::string& files : skeletonsToPreload())
        skeletons.push_back(after(kSkeletonPause, [files] { SkeletonCache::get().load(files); }));
    return spawn(sequence(std::move(sheets)), sequence(std::move(skeletons)));
}

void InitLoading::init()
{
    // Choosing the language is what first opens the save.
    TranslateManager::getInstance();
    // Has to come before the sheets, so that their pictures are looked up with the right language
    // folder in place.
    preferLocaleFiles();
    for (const std::string& file : LOAD_SE)
        AudioManager::getInstance()->preloadEffect(file.c_str());
    for (const std::string& sheet : LOAD_IMAGE)
        loadSheet(sheet);
    // A window needs the sheets.
    Notice::watchTroubles();
}

void InitLoading::onEnter()
{
    // The tutorial flag below comes from the save, so no scene can be chosen while the save is
    // busy.
    if (dataManager().isSaveBusy()) {
        waitForSave();
        return;
    }
    if (dataManager().getTutorialEndFlg())
        Director::get().replaceScene(Main::createScene());
    else
        Director::get().replaceScene(Opening::createScene());
}

void InitLoading::waitForSave()
{
    // 100 tries at 0.1 seconds each make a wait of about 10 seconds before the trouble is
    // reported.
    constexpr float kRetry = 0.1f;
    constexpr int kTries = 100;

    add(Sprite::fromFile("images/LaunchScreenBackground.png")).at(centre());
    auto triesLeft = std::make_shared<int>(kTries);
    scheduleEvery("waitForSave", kRetry, [this, triesLeft] {
        dataManager().load();
        if (!dataManager().isSaveBusy()) {
            unschedule("waitForSave");
            // The save may speak another language than the device.
            TranslateManager::getInstance()->load();
            // A fresh scene, not Main or Opening directly: its init swaps the sheets for those of
            // the language just loaded, and its onEnter then makes the choice.
            Director::get().replaceScene(scene());
        } else if (--*triesLeft == 0) {
            unschedule("waitForSave");
            Troubles::getInstance()->report(Trouble::SaveLocked, DataManager::getDbPath());
        }
    });
}

} // namespace tamro
