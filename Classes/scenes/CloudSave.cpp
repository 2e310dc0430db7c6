/*
 * Shows the time of the last cloud save and leads the player through saving and loading by way of
 * confirm and wait windows. The scene opens with the wait window up, and the rest is driven by
 * events: the arrival of a save time takes the window down and refreshes the label, and a finished
 * load drops the game state and starts the main scene. The confirm and wait windows share
 * TAG_MODAL, so either can be removed without knowing which of them is open.
 */
#include "scenes/CloudSave.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/Error.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kCloudButton = "button1";
constexpr std::string_view kTimeLabel = "time_saved";

std::string timeText()
{
    const int time = dataManager().getCloudSaveTime();
    // A time of 0 or less stands for no save.
    return time > 0 ? Utils::intToDateTime(time, TranslateManager::getInstance()->getLocale()) : text("no_data");
}

} // namespace

void CloudSave::init()
{
    play(sound::kClick);
    addTagged(Layer::create({26, 26, 26}, 255), 0);

    Button& close = add(Menu::holding(Button::fromFrame(kCrossPicture))).item();
    close.at(visibleRect().right() - 50, centre().y + 430).onTap([] {
        play(sound::kClick);
        Director::get().replaceScene(Main::create());
    });
    showBtn();
    addTexts();
    addEvents();
}

// The advice wraps at 500 at most: a visible width of 768 gives 500, and one of 480 gives 460.
void CloudSave::addTexts()
{
    // The narrowest screens have less room than the usual line.
    const float lineWidth = std::min(500.0f, visibleRect().width - 20);
    Label& advice = add(caption("good_internet_connection", 26, kWhite)).wrapped(lineWidth);
    advice.aligned(TextAlign::Centre).anchored(anchor::kTop).at(centre(0, -300));
    add(caption("note", 26, kWhite)).at(centre(0, -270));
    add(caption("migrate_data", 36, kWhite)).at(centre(0, 400));
    add(caption("save", 26, kWhite)).at(centre(-130, -70));
    add(caption("load", 26, kWhite)).at(centre(130, -70));
}

void CloudSave::addEvents()
{
    hear(event::kConnectedPlayGame, [] { LOG_DEBUG("connected to the play service"); });
    hear(event::kLoadCloudSaveTime, [this] {
        // Usually this is the wait window, but whichever window holds the tag is removed.
        removeChild(TAG_MODAL);
        showBtn();
    });
    hear(event::kCloudLoadSuccees, [] {
        // The state in memory is from before the load, so it has to go before the main scene is
        // created and reads it.
        DataManager::destroyInstance();
        Director::get().replaceScene(Main::createScene());
    });
}

void CloudSave::showBtn()
{
    // The cloud button serves as the sign that everything has been built. The time label is made
    // in the same first call, so it can be used here without a check.
    if (auto* cloud = child<Button>(kCloudButton)) {
        cloud->setEnabled(true);
        child<Label>(kTimeLabel)->setText(timeText());
        return;
    }
    addButton(kCloudButton, "setting_cloud_game_icon.png", centre(0, 200), [this] {
        // Clearing the time makes the label read "no_data" at once. It shows a time again when
        // showBtn() runs after a new one has been set.
        dataManager().setCloudSaveTime(0);
        showBtn();
    });
    addButton("button2", "setting_cloud_save.png", centre(-130, 20), [this] { showSaveConfirmWindow(); });
    addButton("button3", "setting_cloud_load.png", centre(130, 20), [this] { showLoadConfirmWindow(); });
    add(caption("time_last_saved", 30, kWhite)).at(centre(0, -150));
    add(label(timeText(), 30, kWhite)).at(centre(0, -190)).named(kTimeLabel);
}

void CloudSave::addButton(std::string_view name, std::string_view picture, Vec2 position, std::function<void()> action)
{
    Button& button = add(Button::fromFrame(picture)).at(position).named(name);
    button.onTap([&button, action = std::move(action)] {
        // Disabling comes before the action because the cloud button's action calls showBtn(),
        // which enables that button again. In the other order it would stay disabled.
        button.setEnabled(false);
        action();
    });
}

void CloudSave::execWindow()
{
    // This clears away the confirm window that led here, or an earlier wait window, so that two
    // never lie on top of each other.
    removeChild(TAG_MODAL);
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.setWindowColor(kBlack);
    window.createWindow({250, 250}, /*closable=*/false);
    // The player cannot close this window, so it removes itself after 10 seconds if no event has
    // done so before.
    window.run(sequence(delay(10), removeSelf()));

    addSpinner(window.getChildLayer(), centre(0, 30));
    window.getChildLayer().add(caption("please_wait", 20)).aligned(TextAlign::Centre).at(centre(0, -70));
}

// `yes` runs only if the player agrees. The time shown is read once, as the window opens, and does
// not follow later changes.
void CloudSave::openConfirmWindow(std::string_view titleKey, std::string_view descriptionKey, std::function<void()> yes)
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({470, 550}, /*closable=*/false);
    window.setCloseCallback([this] { showBtn(); });
    addConfirmButtons(window, std::move(yes));
    window.setTitle(text(titleKey));

    Layer& content = window.getChildLayer();
    addLine(content, centre(0, 180));
    content.add(caption(descriptionKey, 26)).wrapped(450).aligned(TextAlign::Centre).at(centre(0, 30));
    content.add(caption("time_last_saved", 30)).at(centre(0, -100));
    content.add(label(timeText(), 30)).at(centre(0, -140));
}

void CloudSave::showSaveConfirmWindow()
{
    openConfirmWindow("save_game", "save_game_description", [this] {
        dataManager().save();
        const std::string encoded = dataManager().base64Encode();
        LOG_DEBUG("the save is {} characters long", encoded.size());
        execWindow();
    });
}

void CloudSave::showLoadConfirmWindow()
{
    openConfirmWindow("load_game_data", "load_data", [this] {
        // The wait window goes up before the clock is checked, so that the last callback has it to
        // remove if the check fails.
        execWindow();
        // With a good clock there is nothing to do but wait for the host.
        withClockChecked(
            *this, [] {}, [this] { removeChild(TAG_MODAL); });
    });
}

} // namespace tamro
