#pragma once

#include <string>
#include <string_view>

// Every custom event of the game, by who hears it. An event has no payload unless its comment names one.
namespace tamro::event {

// The header
inline constexpr std::string_view kAddCoin = "addCoin"; // signed amount
inline constexpr std::string_view kAddGold = "addGold"; // signed amount
inline constexpr std::string_view kShowCoin = "showCoin";
inline constexpr std::string_view kShowGold = "showGold";
inline constexpr std::string_view kShowCarrot = "showCarrot";
inline constexpr std::string_view kShowPopulation = "showPopulation";
inline constexpr std::string_view kShowLv = "showLv";

// The button layer
inline constexpr std::string_view kShowLvupHeader = "showLvupHeader";

// The main scene
inline constexpr std::string_view kInvisibleBtn = "invisible_btn";
inline constexpr std::string_view kVisibleBtn = "visible_btn";
inline constexpr std::string_view kScreenShot = "screenShot";

// The field
inline constexpr std::string_view kShowRabit = "showRabit";                     // site
inline constexpr std::string_view kDeleteRabit = "deleteRabit";                 // site
inline constexpr std::string_view kShowSelectWorkBuill = "showSelectWorkBuill"; // rabbit number
inline constexpr std::string_view kSetZoomScale03 = "setZoomScale03";
inline constexpr std::string_view kRemoveBuild = "removeBuild";
inline constexpr std::string_view kShowBuilding = "showBuilding";
inline constexpr std::string_view kShowFriends = "showFriends";

// One tower
inline constexpr std::string_view kGetIncome = "getIncome";             // site
inline constexpr std::string_view kRemoveIncomeBtn = "removeIncomeBtn"; // site

// One rabbit on the field. The payload is the name of a clip.
inline std::string emotion(int rabitNo)
{
    return "emotion_" + std::to_string(rabitNo);
}

// Everything that takes the tint of the hour
inline constexpr std::string_view kChangeTimeColor = "changeTimeColor"; // local hour

// Open windows
inline constexpr std::string_view kLoadBuillList = "BuillList::loadList";
inline constexpr std::string_view kLoadRabitList = "loadRabitList";
inline constexpr std::string_view kShowDetailWorker = "showDetailWorker";
inline constexpr std::string_view kModalGrayOn = "modal_gray_on";
inline constexpr std::string_view kModalGrayOff = "modal_gray_off";

// Whoever asked the host for an advertisement, once it has been watched
inline constexpr std::string_view kFreeDrawVideoWatched = "ADOK";
inline constexpr std::string_view kVisitorVideoWatched = "BDOK";
inline constexpr std::string_view kVisitorInterstitialWatched = "CDOK";
inline constexpr std::string_view kFeverVideoWatched = "DDOK";

// Whoever uses the host's services
inline constexpr std::string_view kInterstitialReload = "interstitial_reload";
inline constexpr std::string_view kVideoReload = "video_reload";
inline constexpr std::string_view kConnectedPlayGame = "on_connected_play_game";
inline constexpr std::string_view kLoadCloudSaveTime = "load_cloud_save_time";
inline constexpr std::string_view kCloudSaveSuccees = "cloudSaveSuccees";
inline constexpr std::string_view kCloudLoadSuccees = "cloudLoadSuccees";
inline constexpr std::string_view kSyncFailed = "syncFailed";

} // namespace tamro::event
