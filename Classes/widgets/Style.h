#pragma once

#include "Prelude.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <fmt/core.h>

namespace tamro {

inline constexpr Color kBrown{94, 75, 63}; // body text
inline constexpr Color kCream{255, 250, 240};
inline constexpr Color kSalmon{227, 158, 133};
inline constexpr Color kGrey{166, 166, 166};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGoldText{223, 155, 16};

inline constexpr std::string_view kRoundFont = "fonts/logotypejp_mp_b_1.1.ttf";

inline constexpr std::string_view kCrossPicture = "window_x.png";
inline constexpr std::string_view kYesPicture = "window_button_0.png"; // a window's main button
inline constexpr std::string_view kNoPicture = "window_button_1.png";

// A label of the text as it is.
Ref<Label> label(std::string text, int fontSize, Color color = kBrown, std::string_view font = {});
// A label of the key's text in the player's language.
Ref<Label> caption(std::string_view key, int fontSize, Color color = kBrown, std::string_view font = {});

inline std::string levelText(int lv)
{
    return fmt::format("Lv.{}", lv);
}

// The centre of the screen, or a place measured from it.
inline Vec2 centre(float right = 0, float up = 0)
{
    return visibleRect().centre() + Vec2{right, up};
}

inline Scene& runningScene()
{
    return *Director::get().runningScene();
}

} // namespace tamro
