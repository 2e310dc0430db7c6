#include "town/Main.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "hud/UIHeader.h"
#include "hud/UILayer.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Field.h"
#include "widgets/Modal.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// Some windows go by a name of their own, and a mode's close button goes by a window's.
Node* firstOrdinaryWindow(const Node& parent)
{
    const auto found = std::ranges::find_if(parent.children(), [](const Ref<Node>& node) {
        const bool special = node->name() == nodeName::kLockedWindow || node->name() == nodeName::kHelpWindow;
        return node->name() == nodeName::kWindow || (!special && dynamic_cast<const Modal*>(node.get()));
    });
    return found == parent.children().end() ? nullptr : found->get();
}

// The child that the back key concerns: one that blocks it comes first, then help, then any other window. A window
// that runs an action is on its way out, or will close by itself.
Node* backKeyTarget(const Node& parent)
{
    for (Node* found :
         {parent.child(nodeName::kLockedWindow), parent.child(nodeName::kHelpWindow), firstOrdinaryWindow(parent)}) {
        if (found && found->runningActionCount() == 0)
            return found;
    }
    return nullptr;
}

// Windows open inside a window or inside its content, to any depth.
Node& innermostWindow(Node& outer)
{
    const auto* window = dynamic_cast<const Modal*>(&outer);
    if (!window || window->name() == nodeName::kLockedWindow)
        return outer;
    Node* inner = backKeyTarget(*window);
    if (!inner)
        inner = backKeyTarget(window->getChildLayer());
    return inner ? innermostWindow(*inner) : outer;
}

} // namespace

Main* Main::running()
{
    return dynamic_cast<Main*>(Director::get().runningScene());
}

void Main::init()
{
    AudioManager::getInstance()->playBGM(music::kMain, /*loop=*/true);
    setName(nodeName::kMainScene);
    LOG_DEBUG("the town opens with {} gold", Utils::formatNumber(dataManager().getGold()));
    _lastHour = Utils::hour();
    _field = Field::create();
    addTagged(_field, TAG_FIELD);

    if (dataManager().getTutorialEndFlg())
        showControls();
    else
        tutorial();

    hear(event::kInvisibleBtn, [this] { invisibleBtn(/*all=*/true); });
    hear(event::kVisibleBtn, [this] { visibleBtn(/*all=*/true); });
    hear(event::kScreenShot, [this] { screenShot(); });
    hear(event::kFeverVideoWatched, [this] { PevADOK1(); });
    resumeBurst();
    scheduleUpdate();
}

void Main::update(float seconds)
{
    if (const int hour = Utils::hour(); std::exchange(_lastHour, hour) != hour)
        send(event::kChangeTimeColor, hour);
    if (dataManager().isFeverTime())
        dataManager().subFeverTime(seconds);
    rabitRelationship();
    continueBurst(seconds);
    dataManager().saveChanges();
}

void Main::rabitRelationship()
{
    if (dataManager().canSpawnRelationship()) {
        dataManager().resetRelationshipTime();
        dataManager().spawnRelationship();
    }
}

// --- The controls

void Main::showControls()
{
    addTagged(UI::create(), TAG_UI);
    showFeverBtn();
    showTapBtn();
    addTagged(UIHeader::create(), TAG_HEADER);
}

void Main::invisibleBtn(bool all)
{
    setControlsVisible(false, all);
}

void Main::visibleBtn(bool all)
{
    setControlsVisible(true, all);
    if (!all)
        return;
    // The header comes back under the finger that closed the mode. The tutorial keeps it off to the end.
    enableHeader(false);
    if (dataManager().getTutorialEndFlg())
        run(after(1, [this] { enableHeader(true); }));
}

void Main::setControlsVisible(bool visible, bool all)
{
    _field->enabledBuilding(visible);
    for (const int tag : {TAG_UI, TAG_FEVER_BTN, TAG_TAP_SIZE_BTN, TAG_TAP_BTN, TAG_TAP_RABIT, TAG_HEADER}) {
        if (Node* control = child(tag); control && (all || tag == TAG_UI))
            control->setVisible(visible);
    }
}

void Main::enableHeader(bool enabled)
{
    if (auto* header = child<UIHeader>(TAG_HEADER))
        header->enabledBtn(enabled);
}

// --- The back key

bool Main::keyPressed(Key key)
{
    if (key != Key::Back)
        return false;
    if (!Pevmanager::getInstance()->backKeyFlg)
        Pevmanager::getInstance()->PevManagerCallJni(command::kQuit);
    else if (dataManager().getTutorialEndFlg())
        goBack();
    return true;
}

void Main::goBack()
{
    Node* outer = backKeyTarget(*this);
    if (!outer || outer->name() == nodeName::kLockedWindow)
        return;
    if (outer->tag() == TAG_MODE_CANCEL) {
        _field->cancelMode();
        return;
    }
    auto* window = dynamic_cast<Modal*>(&innermostWindow(*outer));
    if (window && window->name() != nodeName::kLockedWindow)
        window->close(true);
}

} // namespace tamro
