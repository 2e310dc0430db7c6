#pragma once

#include "widgets/Controls.h"
#include "widgets/LTButton.h"

#include <optional>

// What the detail windows of rabbits, towers and visitors share.
namespace tamro {

inline constexpr Color kCautionColor{255, 49, 49};
inline constexpr std::string_view kCautionMark = "usalist_gacha_txt_a.png";

// Empties the window and gives it the frame of a detail window. An empty `onClose` keeps the earlier one.
void resetDetailWindow(Modal& window, std::function<void()> onClose);

// Arrows at the screen's edges, to what comes before and after `shown` in `neighbours`.
void addNeighbourArrows(Node& layer, const std::vector<int>& neighbours, int shown,
                        const std::function<void(int neighbour)>& show);

// One line of a character's profile: the text of the key `trait`, and that of "`kind`_`trait`_`number`".
void addTrait(Node& tag, float y, std::string_view kind, std::string_view trait, int number);

// Sets the text of a label that the parent is known to have.
void setChildText(const Node& parent, std::string_view name, std::string text);

// A button that buys a step with a tap, and step after step while it is held.
struct BuyButton {
    // The actions must check for themselves that the step is allowed: the purse may have changed since `showPrice`.
    LTButton& add(Node& layer, Vec2 position, std::function<void()> tapped, std::function<void()> held) const;
    bool isIn(const Node& layer) const { return layer.child(name) != nullptr; }
    // No price means that there are no more steps. Once it has been disabled, the button stays so.
    void showPrice(const Node& layer, std::optional<int> price, bool allowed) const;

    std::string_view name;
    std::string_view priceName;
    std::string_view captionKey;
    std::string_view icon;
};

inline constexpr BuyButton kLvupButton{"lvupbtn", "coinlabel", "lvup", "main_header_coin_s.png"};
inline constexpr BuyButton kUpgradeButton{"gradeupbtn", "carrotlabel", "upgrade", "main_header_carrot_icon.png"};

// The level's number and its bar, at these heights from the screen's centre. Returns the label of the highest level.
Label& addLevelBar(Node& layer, float numberHeight, float barHeight, int maxLv);
void showLevel(const Node& layer, int lv, int maxLv);

// A figure that the level or the grade decides, ending at `end`, and the note that explains it.
void addExplainedFigure(Node& layer, std::string_view name, Vec2 end, std::string note, float noteWidth);

// A red line of text after a warning mark.
struct Caution {
    // In place of any earlier one. An empty key only removes that.
    void show(Node& parent, std::string_view key) const;

    std::string_view name; // the mark's has "_mark" after it
    Vec2 markPlace;
    Vec2 textStart;
    float width;
};

// The one at the foot of a detail window.
void showCaution(Node& layer, std::string_view key, float width);

} // namespace tamro
