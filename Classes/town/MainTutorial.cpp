#include "town/TutorialStep.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Cutout.h"
#include "hud/Pieces.h"
#include "hud/UILayer.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Friend.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kDarkness = "darkness";
constexpr std::string_view kRim = "rim";
constexpr std::string_view kSpeechLabel = "tutorial18_label";
constexpr int kGiftGold = 1000;
constexpr int kGiftCoins = 5000;

constexpr float kRimRadius = 77; // tutorial_rim.png's, at scale 1
constexpr float kLitRadius = 73; // to the inside of the rim's line, at scale 1

// Where a control takes a touch: its middle, how far its corners are from it and how far its nearer sides are, before
// any turn, so that a wiggling button keeps its light still.
struct TapArea {
    Vec2 middle;
    float corners;
    float sides;
};

TapArea tapAreaOf(const Node& control)
{
    const auto* menu = dynamic_cast<const Menu*>(&control);
    const Node& area = menu ? menu->item() : control;
    const Affine toWorld = area.toWorld();
    const Vec2 corner = toWorld.apply({});
    const float across = (toWorld.apply({area.width(), 0}) - corner).length();
    const float up = (toWorld.apply({0, area.height()}) - corner).length();
    return {toWorld.apply(area.size().centre()), std::hypot(across, up) / 2, std::min(across, up) / 2};
}

// A spotlight is wide enough for its control's corners to be within the ring, unless its whole ring lies on a control
// that is raised over the darkness, which is then lit whole itself. It keeps that size where its ring fits on the
// screen with the margin that a window's buttons keep. Where it does not, it narrows, to three quarters of its size at
// most and never to less than its control, and the screen's edge cuts what is left over. It never leaves the control's
// middle: that is where the player taps.
float fittedScale(const TapArea& area, bool raised, float scale)
{
    constexpr float kMargin = 8;
    constexpr float kNarrowest = 0.75f;

    if (raised && kRimRadius * scale <= area.sides)
        return scale;
    const float covering = area.corners / kLitRadius;
    const float wanted = std::max(scale, covering);
    const Rect& screen = visibleRect();
    const Vec2 at = area.middle;
    const float room =
        std::min({at.x - screen.x, screen.right() - at.x, at.y - screen.y, screen.top() - at.y}) - kMargin;
    if (room >= kRimRadius * wanted)
        return wanted;
    return std::max({room / kRimRadius, scale * kNarrowest, covering});
}

// Keeps the spotlight of its mask on a control as the control slides in, pops up with its window or walks about. The
// control is looked for until it is there; meanwhile the light stays where it was put.
class LightKeeper final : public Node {
public:
    using Finder = std::function<Node*()>;

    static Ref<LightKeeper> create(Finder find, float scale) { return make<LightKeeper>(std::move(find), scale); }

    LightKeeper(Finder find, float scale) : _find(std::move(find)), _scale(scale) {}

    void keep()
    {
        Node* control = onStage(_control);
        if (!control && (control = _find()))
            _control = weakTo(*control);
        auto* mask = parent();
        if (!control || !mask)
            return;
        const TapArea area = tapAreaOf(*control);
        const bool raised = control->effectiveGlobalOrder() > mask->effectiveGlobalOrder();
        const float scale = fittedScale(area, raised, _scale);
        for (Node* circle : {&mask->child<Cutout>(kDarkness)->stencil(), mask->child(kRim)}) {
            circle->setPosition(area.middle);
            circle->setScale(scale);
        }
    }

private:
    void onEnter() override { scheduleUpdate(); }
    void update(float) override { keep(); }

    Finder _find;
    float _scale;
    Weak<Node> _control;
};

constexpr std::string_view kLightKeeper = "light_keeper";

void keepLightOn(Node& mask, LightKeeper::Finder find, float scale)
{
    mask.removeChild(kLightKeeper);
    LightKeeper& keeper = mask.add(LightKeeper::create(std::move(find), scale));
    keeper.setName(kLightKeeper);
    keeper.keep();
}

Node* findAnywhere(const Node& scene, std::string_view name)
{
    return scene.child(fmt::format("//{}", name));
}

Node* findControl(const Node& scene, int tag)
{
    Node* own = scene.child(tag);
    return own ? own : scene.child(TAG_UI)->child(tag);
}

void addGift(Node& content, Vec2 position)
{
    Sprite& plate = content.add(Sprite::fromFrame("lvup_bonus.png")).at(position);
    const float y = plate.height() / 2 - 10;
    plate.add(label(Utils::formatNumber(kGiftCoins), 30)).anchored(anchor::kRight).at(150, y);
    plate.add(label(Utils::formatNumber(kGiftGold), 30, kGoldText)).anchored(anchor::kRight).at(320, y);
}

} // namespace

// --- The parts of a step

void Main::TutorialStep::Pointer::addTo(Node& mask) const
{
    Sprite& hand = mask.add(Sprite::fromFrame("tutorial_y.png")).at(place).rotated(rotation).flipped(false, upsideDown);
    hand.run(blink(static_cast<float>(blinks) / 2, blinks));
}

void Main::TutorialStep::Card::addTo(Node& mask) const
{
    Sprite& card = mask.add(Sprite::fromFrame(fmt::format("tutorial_w_{}.png", picture))).at(place);
    card.add(caption(text, 20)).wrapped(350).aligned(TextAlign::Centre).at(card.width() / 2, 70);
}

void Main::TutorialStep::Guide::addTo(Node& parent) const
{
    Node* guide = parent.child(TAG_TUTORIAL_GUIDE);
    if (!guide) {
        guide = &parent.addTagged(Friend::create("00", scale, /*adOffer=*/false), TAG_TUTORIAL_GUIDE)
                     .at(place)
                     .looping("idle_0");
        guide->setColor(kWhite); // in the night's tint it would be lost against the darkness
    }
    if (speech.empty())
        return;
    Sprite& bubble = guide->add(Sprite::fromFrame("main_usa_balloon.png")).at(balloon);
    bubble.add(caption(speech, 20)).wrapped(270).aligned(TextAlign::Centre).centred().named(kSpeechLabel);
}

Layer& Main::showMask(Vec2 position, float scale, int globalOrder, int opacity)
{
    Layer& mask = addTagged(Layer::create(), TAG_TUTORIAL_MASK).raised(static_cast<float>(globalOrder));
    mask.setTouchEnabled(true);

    // Only the darkness has the hole: a pointer or a text that reaches into it stays whole.
    const Ref<Sprite> hole = Sprite::fromFrame("tap_button_s.png");
    hole->named("mask").at(position).scaled(scale);
    mask.add(Cutout::create(hole)).named(kDarkness).add(Layer::create(kBlack, opacity));
    mask.add(Sprite::fromFrame("tutorial_rim.png")).named(kRim).at(position).scaled(scale);
    return mask;
}

// --- From step to step

void Main::continueTutorialAt(int step)
{
    if (Main* main = running(); main && dataManager().getTutorialState() == step)
        main->tutorial();
}

void Main::tutorial()
{
    const int number = dataManager().getTutorialState();
    if (number < 1 || number > kLastTutorialState)
        return;
    dataManager().incTutorialState();
    LOG_DEBUG("tutorial step {}", number);

    const TutorialStep step = TutorialStep::numbered(number);
    clearTutorialStep(step);
    if (step.onEntry)
        step.onEntry(*this);
    showTutorialStep(step);
}

void Main::clearTutorialStep(const TutorialStep& next)
{
    // A finger that is still down would go on working a control that is about to be covered.
    Director::get().touches().cancelAll();
    for (const Weak<Node>& raised : std::exchange(_raisedControls, {})) {
        if (Node* control = onStage(raised))
            control->setGlobalOrder(0);
    }
    removeChild(TAG_TUTORIAL_MASK);
    if (!next.guide || !next.guide->onScene)
        removeChild(TAG_TUTORIAL_GUIDE);
}

void Main::showTutorialStep(const TutorialStep& step)
{
    if (const auto& light = step.spotlight)
        showMask(light->place, light->scale, light->globalOrder, light->opacity);
    if (step.dimmed)
        addTagged(Filter::create(), TAG_TUTORIAL_MASK).setTouchEnabled(true);

    Node* mask = child(TAG_TUTORIAL_MASK);
    if (step.guide)
        step.guide->addTo(step.guide->onScene ? *this : *mask);
    if (!mask)
        return;
    if (step.card)
        step.card->addTo(*mask);
    if (step.pointer)
        step.pointer->addTo(*mask);
    if (step.okButton)
        addOkButton(*mask, 30, [this] { tutorial(); });

    if (!step.target.empty())
        raiseForTutorial(findAnywhere(*this, step.target));
    for (const int tag : step.targetTags)
        raiseForTutorial(findControl(*this, tag));

    // Once the controls are raised, for a light's size depends on whether its control is.
    const auto& light = step.spotlight;
    if (!light)
        return;
    if (const std::string_view lit = light->on.empty() ? step.target : light->on; !lit.empty())
        keepLightOn(
            *mask, [this, lit] { return findAnywhere(*this, lit); }, light->scale);
    else if (!step.targetTags.empty())
        keepLightOn(
            *mask, [this, tag = step.targetTags.front()] { return findControl(*this, tag); }, light->scale);
}

void Main::raiseForTutorial(Node* control)
{
    if (!control)
        return;
    control->setGlobalOrder(child(TAG_TUTORIAL_MASK)->globalOrder() + 1);
    _raisedControls.push_back(weakTo(*control));
}

// --- What only one step does

void Main::closeTutorialWindow()
{
    if (auto* window = child<Modal>(TAG_WINDOW))
        window->close(true);
}

void Main::continueTutorialOnClose(int windowTag)
{
    if (auto* window = child<Modal>(windowTag))
        window->setCloseCallback([this] { tutorial(); });
}

void Main::tutorial18()
{
    ++_tutorial18Count;
    if (_tutorial18Count != 2 && _tutorial18Count != 5)
        return;
    if (auto* speech = dynamic_cast<Label*>(findAnywhere(*this, kSpeechLabel)))
        speech->setText(numberedText("tutorial_txt_17_", _tutorial18Count));
}

void Main::pointAtLvupBonus()
{
    Node& mask = *child(TAG_TUTORIAL_MASK);
    TutorialStep::Guide::small("tutorial_txt_18").addTo(mask);

    Node* button = findAnywhere(*this, nodeName::kLvupBonusButton);
    if (!button)
        return;
    raiseForTutorial(button);
    keepLightOn(
        mask, [this] { return findAnywhere(*this, nodeName::kLvupBonusButton); }, 0.8f);
    // Where the button comes to rest: it may not have quite arrived yet.
    const Vec2 place = child<UI>(TAG_UI)->getSideBtnPos(nodeName::kLvupBonusButton);
    TutorialStep::Pointer{place + Vec2{50, -110}, -30}.addTo(mask);
}

void Main::showTutirialEndWindow()
{
    play(sound::kRewardWindow);
    const Vec2 middle = centre(0, -100);
    Modal& window = openWindow(TAG_WINDOW);
    window.createWindow({470, 500}, middle, /*closable=*/false, /*animateCloseButton=*/true, /*playSound=*/false);

    Layer& content = window.getChildLayer();
    addMayorPortrait(content, middle + Vec2{0, 280});
    content.add(caption("tutorial_end_txt", 30)).aligned(TextAlign::Centre).at(middle + Vec2{0, 130});
    addLine(content, middle + Vec2{0, 100});
    Label& note = content.add(caption("tutorial_end_txt2", 20)).wrapped(400).aligned(TextAlign::Centre);
    note.anchored(anchor::kTop).at(middle + Vec2{0, 60});
    addGift(content, middle + Vec2{0, -120});

    addCentredOk(window, [this, &window] {
        send(event::kAddGold, kGiftGold);
        send(event::kAddCoin, kGiftCoins);
        tutorial();
        window.close(true);
    });
}

} // namespace tamro
