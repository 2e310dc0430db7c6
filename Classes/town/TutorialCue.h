#pragma once

// What the tutorial waits for. Each is the number of the step that it starts, which is also the tutorial's state while
// it is being waited for.
namespace tamro::cue {

inline constexpr int kCatalogOpened = 3;
inline constexpr int kDrawChosen = 4;
inline constexpr int kDrawConfirmed = 5;
inline constexpr int kRabitWelcomed = 6;
inline constexpr int kTowerListOpened = 7;
inline constexpr int kBuildModeEntered = 8;
inline constexpr int kSiteChosen = 9;
inline constexpr int kSiteConfirmed = 10;
inline constexpr int kTowerBuilt = 11;
inline constexpr int kPopupOpened = 12;
inline constexpr int kDetailOpened = 13;
inline constexpr int kSlotOpened = 14;
inline constexpr int kWorkerChosen = 15;
inline constexpr int kLevelReached = 18;
inline constexpr int kBonusOpened = 19;
inline constexpr int kHeartTapped = 21;
inline constexpr int kPettingEnded = 22;

} // namespace tamro::cue
