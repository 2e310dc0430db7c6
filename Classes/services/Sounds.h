/*
 * Names the game's audio files as constants in three groups: effects, each paired with a limit,
 * and voices and music as bare paths. The limits are plain data here; whatever plays an effect has
 * to apply them.
 */
#pragma once

#include <fmt/core.h>

#include <string>

namespace tamro {

// A sound effect, and how many of it may usually sound at once.
struct Effect {
    const char* file;
    // The values below run from 1 to 10; quickly repeated sounds such as kCoin have room for 4.
    int limit;
};

namespace sound {

// Being inline, each constant is one object shared by the whole program, so its address is the
// same in every source file that includes it.
inline constexpr Effect kBonusTap{"se/bonus_tap.mp3", 3};
inline constexpr Effect kCamera{"se/camera.mp3", 1};
inline constexpr Effect kChime{"se/07.mp3", 1};
inline constexpr Effect kClap{"se/clap_2.mp3", 1};
inline constexpr Effect kClick{"se/click.mp3", 1};
inline constexpr Effect kCoin{"se/coin.mp3", 4};
inline constexpr Effect kCollectionStar{"se/collection_star.mp3", 1};
inline constexpr Effect kDailyStamp{"se/daily_stamp.mp3", 1};
inline constexpr Effect kDrill{"se/drill1.mp3", 1};
inline constexpr Effect kError{"se/error.mp3", 1};
inline constexpr Effect kFeverResult{"se/fever_result.mp3", 1};
inline constexpr Effect kFeverSting{"se/fever.mp3", 1};
inline constexpr Effect kGacha{"se/gacha.mp3", 1};
inline constexpr Effect kGachaDuplicate{"se/gacha_duplicate.mp3", 2};
inline constexpr Effect kGachaTel{"se/gacha_tel.mp3", 2};
inline constexpr Effect kGold{"se/gold.mp3", 4};
inline constexpr Effect kLetterTap{"se/letter_tap.mp3", 1};
// Differs from music::kMain by its folder alone: "se/main.mp3" here, "bgm/main.mp3" there.
inline constexpr Effect kMainSting{"se/main.mp3", 1};
inline constexpr Effect kNewspaperExp{"se/newspaper_exp.mp3", 1};
inline constexpr Effect kRaidClick{"se/raid_click.mp3", 1};
inline constexpr Effect kRewardWindow{"se/reward_window.mp3", 1};
inline constexpr Effect kTessurin{"se/se_tessurin_se_sound12.mp3", 4};
inline constexpr Effect kTowerDirection{"se/tower_direction.mp3", 2};
inline constexpr Effect kTowerUpgrade{"se/tower_upgrade.mp3", 3};
inline constexpr Effect kUsaMax{"se/usa_max.mp3", 1};
inline constexpr Effect kUsaWalk{"se/usa_walk_2.mp3", 10};

} // namespace sound

namespace voice {

inline constexpr const char* kPomeranian = "voice/pomes_tap.mp3";
inline constexpr const char* kSheep = "voice/sheep_tap.mp3";

inline std::string ofRabit(int number)
{
    // Pads to at least two digits: 7 gives "voice/o_07.mp3", 12 gives "voice/o_12.mp3", and 100
    // would give "voice/o_100.mp3".
    return fmt::format("voice/o_{:02}.mp3", number);
}

} // namespace voice

namespace music {

inline constexpr const char* kMain = "bgm/main.mp3";
inline constexpr const char* kOpening = "bgm/op.mp3";
inline constexpr const char* kFever = "bgm/fever.mp3";

} // namespace music

} // namespace tamro
