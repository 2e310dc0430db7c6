/*
 * Provides the frame, the scrolling page and the row parts that the mission windows are put
 * together from. createBoard has to run first, because the notes, rows and end picture are added
 * to the page it creates. A derived window then calls addRow for a goal and fills the returned row
 * with either addProgress or addCompletionStamp.
 */
#include "hud/MissionBoard.h"

#include "engine/scene/ProgressBar.h"
#include "services/TranslateManager.h"
#include "widgets/Controls.h"

#include <fmt/core.h>

namespace tamro {
namespace {

constexpr float kRowPitch = 150;
constexpr float kCountWidth = 130; // a longer count shrinks to stay on its bar
// The stamp lies above the row's icon and the title above the stamp, so the title stays readable
// on a completed row.
constexpr int kStampOrder = 1;
constexpr int kTitleOrder = 2;
constexpr std::string_view kBar = "images/mission_bar.png";

// Places in a row
constexpr Vec2 kRewardPlace{385, 95};
constexpr Vec2 kBarPlace{330, 35};

} // namespace

void MissionBoard::createBoard()
{
    createWindow({470, 650}, /*closable=*/true);
    setTitle(text(_layout.key));
    _page = refTo(addList(getChildLayer(), centre(0, -30), {_layout.viewWidth, 540}, _layout.pageHeight).page());
    addLine(*_page, onPage(10));
    addNote(caption(fmt::format("{}_txt", _layout.key), 20), 50);
    addHelpButton(getChildLayer(), centre(-180, 260), _layout.helpKey);
}

Label& MissionBoard::addNote(Ref<Label> note, float down)
{
    return _page->add(std::move(note)).aligned(TextAlign::Centre).at(onPage(down));
}

void MissionBoard::addEndPicture(std::string_view picture)
{
    _page->add(Sprite::fromFrame(picture)).anchored(anchor::kBottom).at(onPage(_layout.pageHeight - 12));
}

Sprite& MissionBoard::addRow(int index, std::string_view background, std::string_view icon)
{
    const std::string name = fmt::format("mission_bg_{}", index);
    // The name carries the index, so building a row again removes the old one first instead of
    // stacking a second on it.
    _page->removeChild(name);
    Sprite& row = _page->add(Sprite::fromFrame(background)).named(name);
    // With a first row at 230, row 2 has its centre 530 below the page's top; on a page 1400 high
    // that is y = 870.
    row.at(onPage(_layout.firstRow + kRowPitch * static_cast<float>(index)));
    row.add(Sprite::fromFrame(icon)).at(50, row.height() / 2);
    Label& title = row.add(caption(fmt::format("{}_{}", _layout.key, index), 20), kTitleOrder);
    title.wrapped(200).anchored(anchor::kLeft).at(row.width() / 2 - 110, 80);
    return row;
}

void MissionBoard::addProgress(Node& row, Progress progress, std::function<void()> receive)
{
    row.add(label(std::to_string(progress.reward), 20, kCream)).at(kRewardPlace);
    row.add(Sprite::fromFile("images/mission_bar_bg.png")).at(kBarPlace);
    // The bar stops at 100 even when the goal is exceeded, as with 130 percent; the test for the
    // button below uses the uncapped value.
    row.add(ProgressBar::bar(frameFromFile(kBar), static_cast<float>(std::min(progress.percent, 100.0)))).at(kBarPlace);
    // Anchored at its right end, half the count's width to the right of the bar's centre: 330 + 65
    // = 395.
    Label& count = row.add(std::move(progress.count)).anchored(anchor::kRight).at(kBarPlace + Vec2{kCountWidth / 2, 0});
    keepWithin(count, kCountWidth);
    if (progress.percent >= 100) {
        // Uses the bar's own picture at the same place and is added last, so it covers the full
        // bar and its count.
        Button& button = row.add(Button::fromFile(kBar)).at(kBarPlace).named("receive");
        button.add(caption("receive", 20, kCream)).centred();
        onTapLocked(button, std::move(receive));
    }
}

void MissionBoard::addCompletionStamp(Node& row)
{
    row.add(Sprite::fromFrame("usa_stamp.png"), kStampOrder).centred();
    row.add(Sprite::fromFrame("mission_comp.png")).at(kRewardPlace);
}

} // namespace tamro
