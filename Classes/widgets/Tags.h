#pragma once

#include <string_view>

// The tags and names by which the screens find each other's nodes. A tag is also the node's drawing order.
namespace tamro {

// Children of the main scene, back to front
inline constexpr int TAG_FIELD = 3;
inline constexpr int TAG_FEVER_BTN = 21244;
inline constexpr int TAG_BONUS_COIN = 21279;
inline constexpr int TAG_MODE_CANCEL = 21281;
inline constexpr int TAG_FEVER_BANNER = 21282;
inline constexpr int TAG_UI = 21283;
inline constexpr int TAG_TAP_BTN_SHRINKING = 21284;
inline constexpr int TAG_TAP_BTN = 21285;
inline constexpr int TAG_TAP_RABIT = 21286;
inline constexpr int TAG_TAP_SIZE_BTN = 21287;
inline constexpr int TAG_WINDOW = 21288; // large windows
inline constexpr int TAG_HEADER = 21289;
inline constexpr int TAG_MODAL = 21290; // small windows, and those opened over a large one
inline constexpr int TAG_PROFILE = 21291;
inline constexpr int TAG_ERROR = 21292;
inline constexpr int TAG_LVUP_BANNER = 21294;
inline constexpr int TAG_FINDER = 21295;
inline constexpr int TAG_FLASH = 21296;
inline constexpr int TAG_TUTORIAL_MASK = 21298;
inline constexpr int TAG_TUTORIAL_GUIDE = 21299;
inline constexpr int TAG_SCREENSHOT_LOGO = 21302;
inline constexpr int TAG_PICTURE_WINDOW = 21312;
inline constexpr int TAG_OFFER_WINDOW = 21313;
inline constexpr int TAG_NO_GOLD_WINDOW = 21314;
inline constexpr int TAG_NOTICE = 21320; // a trouble with the player's files, raised over everything

// Children of the button layer that the tutorial points at
inline constexpr int TAG_BUILD_BTN = 21248;
inline constexpr int TAG_RABIT_BTN = 21249;

// Inside a window
inline constexpr int TAG_CLOSE_MENU = 10000;
inline constexpr int TAG_WINDOW_FRAME = 21275; // a frame that the window draws itself

// Global orders: a node raised to one is drawn, and touched, in front of all that is lower, wherever it is in the tree.
// What stands in front of a window's dimming: a character, a tower or a building site.
inline constexpr float kOverDimming = 1;
// A notice about the player's files, which nothing may hide. All else that the screens raise, from a tower's popup to
// what the tutorial lights, stays below it.
inline constexpr float kOverEverything = 100;

namespace nodeName {
inline constexpr std::string_view kMainScene = "Main";
inline constexpr std::string_view kWindow = "modal_layer";
inline constexpr std::string_view kHelpWindow = "helpwindow";
inline constexpr std::string_view kLockedWindow = "disabled_back_key"; // the back key leaves it open
inline constexpr std::string_view kFrame = "win";
inline constexpr std::string_view kCloseMenu = "modal_close_btn";
inline constexpr std::string_view kRightButton = "rbutton";
inline constexpr std::string_view kList = "scroll";

// Inside a card, a counter or a gauge
inline constexpr std::string_view kLabel = "label";
inline constexpr std::string_view kLevelLabel = "lvlabel";
inline constexpr std::string_view kProgress = "timer"; // the bar or ring that fills

// What the tutorial points at
inline constexpr std::string_view kBuildButton = "gachabn";
inline constexpr std::string_view kInfoButton = "infobtn";
inline constexpr std::string_view kLvupBonusButton = "lvupbonusbtn";
inline constexpr std::string_view kFeverButton = "feverbtn";
inline constexpr std::string_view kTypeBadge = "typebadge"; // a tower's, in its detail window
} // namespace nodeName

} // namespace tamro
