/*
 * Plays a picture story from a table of steps. load carries out the row at _page and moves the
 * index on; when the row's motion ends, the story waits for a tap, puts up a tap area through
 * showBtn, or calls load again by itself. Pictures are found and removed by name, so a row depends
 * on what earlier rows left on screen, and rows cannot be reordered freely. Running past the last
 * row or pressing skip leads to end, which changes to Main.
 */
#include "scenes/Opening.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "town/Main.h"
#include "widgets/Style.h"

#include <array>

namespace tamro {
namespace {

constexpr int TAG_TAP_AREA = 21300;
constexpr int TAG_SKIP = 21301;
constexpr std::string_view kTapArea = "tap_area";

enum class Motion { None, SlideIn, SlideOut, Pause, FadeIn, TextIn };

// What leads to the next step: a tap on the tap area that is there, a new tap area, or the end of the motion.
enum class Next { Tap, TapArea, Auto };

// One step of the story. The removals come first, then the picture is found or added, then its
// motion runs, and only after that does next apply. Unused places in removes stay empty and are
// passed over.
struct Page {
    std::array<std::string_view, 4> removes;
    std::string_view picture; // added unless it is there already, and then moved
    Motion motion;
    Next next;
};

// Added by init and not by the table, yet the sixth row takes it away, so the two names must
// agree.
constexpr std::string_view kFirstBackdrop = "op_0_0";

// clang-format off
constexpr std::array<Page, 13> kPages{{
    {{},                                             "op_0_1",       Motion::SlideIn,  Next::TapArea},
    {{},                                             "op_0_1",       Motion::SlideOut, Next::Auto},
    {{kTapArea, "op_0_1"},                           "op_0_1_txt_0", Motion::TextIn,   Next::TapArea},
    {{},                                             "op_0_2",       Motion::None,     Next::Tap},
    {{"op_0_1_txt_0"},                               "op_0_2_txt_0", Motion::None,     Next::Tap},
    {{"op_0_0", kTapArea, "op_0_2_txt_0", "op_0_2"}, "op_1_0",       Motion::Pause,    Next::Auto},
    {{},                                             "op_1_0_txt_0", Motion::TextIn,   Next::TapArea},
    {{kTapArea, "op_1_0_txt_0"},                     "op_2_0",       Motion::FadeIn,   Next::Auto},
    {{"op_1_0"},                                     "op_2_0_txt_0", Motion::TextIn,   Next::TapArea},
    {{"op_2_0_txt_0"},                               "op_2_0_txt_1", Motion::None,     Next::Tap},
    {{kTapArea, "op_2_0", "op_2_0_txt_1"},           "op_3_0",       Motion::Pause,    Next::Auto},
    {{},                                             "op_3_0_txt_0", Motion::TextIn,   Next::TapArea},
    {{"op_3_0_txt_0"},                               "op_3_0_txt_1", Motion::None,     Next::Tap},
}};
// clang-format on

// Texts are frames of the locale's sheet; the full-screen pictures are files.
Node& addPicture(Node& scene, std::string_view name)
{
    // The name alone decides the source: "op_0_1_txt_0" is the frame op_0_1_txt_0.png, while
    // "op_0_1" is the file op/op_0_1.png.
    const bool isText = name.find("_txt_") != std::string_view::npos;
    auto picture =
        isText ? Sprite::fromFrame(fmt::format("{}.png", name)) : Sprite::fromFile(fmt::format("op/{}.png", name));
    return scene.add(std::move(picture)).at(centre()).named(name);
}

// Puts the picture where its motion starts, and returns the motion.
Action begin(Motion motion, Node& picture)
{
    switch (motion) {
    case Motion::SlideIn:
        // Starts one picture width to the side, so that the slide ends exactly at the centre.
        picture.setPosition(centre(picture.width()));
        return moveTo(0.3f, centre());
    case Motion::SlideOut:
        return sequence(moveTo(0.3f, centre(-picture.width())), delay(0.3f));
    case Motion::Pause:
        return delay(0.3f);
    case Motion::FadeIn:
        picture.setOpacity(0);
        // Both run at once, so the step lasts the full second although the fade is over after 0.8.
        return spawn(fadeIn(0.8f), delay(1));
    case Motion::TextIn:
        picture.setScale(0);
        // Grows past its size to 1.2 and settles back to 1, which takes 0.4 seconds in all.
        return sequence(scaleTo(0.3f, 1.2f), scaleTo(0.1f, 1));
    case Motion::None:
        break;
    }
    // An empty motion still gives the caller an action to put the next step behind.
    return delay(0);
}

} // namespace

void Opening::init()
{
    AudioManager::getInstance()->playBGM(music::kOpening, /*loop=*/true);
    addPicture(*this, kFirstBackdrop);
    load();

    Button& skip = addTagged(Menu::holding(Button::fromFile("op/op_skip.png")), TAG_SKIP).item();
    skip.at(visibleRect().right() - skip.width() / 2, visibleRect().top() - 50).onTap([this] { end(); });
}

void Opening::showBtn()
{
    // The name lets a row of the table remove the area. Until one does, it stays and serves the
    // following rows that wait for a plain tap.
    Menu& menu = addTagged(Menu::holding(Button::rectangle(visibleRect().size())), TAG_TAP_AREA).named(kTapArea);
    Button& area = menu.item().at(centre()).faded(0).withoutPressZoom().onTap([this] { load(); });
    area.add(Sprite::fromFrame("op_tap.png")).centred({0, -300}).run(forever(blink(1, 1)));
}

void Opening::load()
{
    LOG_DEBUG("page {}", _page);
    // The last row waits for a tap and leaves its area in place, so that tap arrives here with
    // _page at 13 and ends the story.
    if (_page == kPages.size()) {
        end();
        return;
    }
    const Page& page = kPages[_page++];
    for (const std::string_view name : page.removes) {
        if (!name.empty())
            removeChild(name);
    }

    // A picture that is still there is moved and not added twice: the first row slides op_0_1 in,
    // and the second finds the same node and slides it out.
    Node* shown = child(page.picture);
    Node& picture = shown ? *shown : addPicture(*this, page.picture);
    picture.run(sequence(begin(page.motion, picture), call([this, next = page.next] {
                             if (next == Next::TapArea)
                                 showBtn();
                             else if (next == Next::Auto)
                                 load();
                         })));
}

void Opening::end()
{
    // Skip and the last tap can both arrive while the one-second fade is running. Only the first
    // may pass, or the tutorial state would be counted up twice.
    if (std::exchange(_ended, true))
        return;
    dataManager().incTutorialState();
    Director::get().replaceScene(Main::create(), Transition::fade(1));
}

} // namespace tamro
