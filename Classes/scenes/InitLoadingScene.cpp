#include "scenes/InitLoadingScene.h"

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "scenes/Opening.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "town/Main.h"

namespace tamro {
namespace {

// The locale's code completes the name.
constexpr std::string_view kLocaleSheet = "images/image_";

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

void loadSheet(const std::string& sheet)
{
    SpriteFrameCache& frames = SpriteFrameCache::get();
    if (sheet != kLocaleSheet) {
        frames.addSheet(sheet);
        return;
    }
    frames.removeSheet(sheet + "ja");
    frames.removeSheet(sheet + "en");
    frames.addSheet(sheet + TranslateManager::getInstance()->getLocale());
}

} // namespace

const std::vector<std::string> InitLoading::LOAD_SE = soundsToPreload();

const std::vector<std::string> InitLoading::LOAD_IMAGE = {"images/main0",           "images/main1", "images/main2",
                                                          "images/main3",           "images/main4", "images/main5",
                                                          std::string(kLocaleSheet)};

void InitLoading::init()
{
    // Choosing the language is what first opens the save.
    TranslateManager::getInstance();
    for (const std::string& file : LOAD_SE)
        AudioManager::getInstance()->preloadEffect(file.c_str());
    for (const std::string& sheet : LOAD_IMAGE)
        loadSheet(sheet);
}

void InitLoading::onEnter()
{
    if (dataManager().getTutorialEndFlg())
        Director::get().replaceScene(Main::createScene());
    else
        Director::get().replaceScene(Opening::createScene());
}

} // namespace tamro
