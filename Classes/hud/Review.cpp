/*
 * Asks the player for a rating of one to five stars. show builds the window with a star picture
 * and a separate tap area for each rating. A tap goes to rate, which stores the result, lets
 * fixStars light the stars, and then either closes the window or changes its text.
 */
#include "hud/Review.h"

#include "hud/Pieces.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"

namespace tamro {
namespace {

constexpr int kStarCount = 5;
constexpr int kGoodRating = 4;
constexpr std::string_view kMessage = "text";

std::string starName(int index)
{
    return fmt::format("star_{}", index);
}

std::string tapAreaName(int index)
{
    return fmt::format("btn_{}", index);
}

} // namespace

void Review::show()
{
    const Vec2 middle = centre(0, -100);
    createWindow({470, 550}, middle, /*closable=*/false);

    Layer& content = getChildLayer();
    addLine(content, middle + Vec2{0, 20});
    content.add(caption("evaluation", 34)).at(middle + Vec2{0, -10});
    addLine(content, middle + Vec2{0, -40});
    content.add(caption("review_txt_0", 26)).aligned(TextAlign::Centre).named(kMessage).at(middle + Vec2{0, 80});
    content.add(Sprite::fromFrame("main_review_usa.png")).at(middle + Vec2{0, 250});
    addFootPicture(*this, "main_review_sky.png");
    // Stars stand 100 apart around the middle: index 0 at -200, index 2 at 0, index 4 at 200.
    for (int index = 0; index < kStarCount; ++index)
        addStar(index, middle + Vec2{100 * static_cast<float>(index) - 200, -110});
}

void Review::addStar(int index, Vec2 position)
{
    Layer& content = getChildLayer();
    content.add(Sprite::fromFrame("main_review_star_0.png")).named(starName(index)).at(position);
    Menu& menu = content.add(Menu::holding(Button::rectangle({70, 100}))).named(tapAreaName(index));
    // The button is fully transparent and lies over the star, giving it a tap area of 70 by 100.
    // Indexes start at 0 and ratings at 1.
    menu.item().faded(0).at(position).onTap([this, index] { rate(index + 1); });
}

void Review::rate(int rating)
{
    play(sound::kClick);
    _rating = rating;
    dataManager().setReviewFlg(1);
    fixStars();
    // Four or five stars close the window after a second. A lower rating keeps it open with
    // another text and shows the close button, which the window was created without.
    if (_rating >= kGoodRating) {
        scheduleOnce("review", 1, [this] { close(true); });
    } else {
        getChildLayer().child<Label>(kMessage)->setText(text("review_txt_1"));
        setCloseBtnVisible(true);
    }
}

void Review::fixStars()
{
    Layer& content = getChildLayer();
    for (int index = 0; index < kStarCount; ++index) {
        if (index < _rating)
            content.child<Sprite>(starName(index))->setFrame("main_review_star_1.png");
        // Removing every tap area, lit star or not, makes the first rating final. A rating of 3
        // lights the stars 0 to 2.
        content.removeChild(tapAreaName(index));
    }
}

} // namespace tamro
