/*
 * Lets the player rename a rabbit in a small window laid over the rabbit's card. `showWindow`
 * arranges an edit box, two buttons and the notes around one middle point, which it keeps in
 * `_middle`. Confirming passes the box's text to `change`, which either stores it and updates the
 * card, or hands the characters it will not take to `refuse` and leaves the window open. The edit
 * box's own events are only logged.
 */
#include "collections/EditName.h"

#include "collections/RabitDetail.h"
#include "collections/RabitPieces.h"
#include "engine/core/Log.h"
#include "services/TranslateManager.h"
#include "state/Utils.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

#include <utf8.h>

namespace tamro {
namespace {

constexpr std::size_t kLongestName = 8; // in characters
constexpr float kButtonRise = 75;       // from the panel's foot to the buttons' middle

// The characters of four bytes, and a question mark if there are bytes that make no character at all.
std::string refusedCharacters(const std::string& name)
{
    // The repair puts a replacement character where bytes are malformed, so any difference from
    // the input shows that there were some.
    const std::string valid = utf8::replace_invalid(name);
    std::string refused = valid == name ? "" : "?";
    // The offsets belong to the repaired text, so the characters are cut from it and not from
    // `name`. With one letter before a four-byte character, the offset is 1 and bytes 1 to 4 are
    // taken.
    for (const int offset : Utils::getEmojiPos(valid))
        refused += valid.substr(offset, 4);
    return refused;
}

} // namespace

void EditName::showWindow(bool)
{
    LOG_DEBUG("renaming rabbit {}", _no);
    constexpr Size kSize{470, 600};
    // On the card's foot, so that nothing of the card but its head shows round it.
    const auto* card = ancestor<RabitDetail>();
    const Node* cardFrame = card ? card->getChildLayer().child(nodeName::kFrame) : nullptr;
    // The panel's foot is put on the card's foot: with that at 100, the middle is at 400 and the
    // panel reaches up to 700. Without a card the window stands in the middle of the screen.
    const Vec2 middle = cardFrame ? Vec2{centre().x, cardFrame->boundingBox().y + kSize.height / 2} : centre();
    const auto at = [middle](float right, float up) { return middle + Vec2{right, up}; };

    createWindow(kSize, middle, /*closable=*/false);
    setTitle(text("edit_name"));
    showTitleLine();

    Node& layer = getChildLayer();
    EditBox& box = layer.add(EditBox::create({400, 60}, "name_bar.png", kBrown, kLongestName));
    box.at(at(0, 50)).named("namebox").setText(rabitName(_no));
    box.setDelegate(this);
    // Both stand on the panel, clear of the screen's edges.
    constexpr float kButtonInset = 30;
    // 75 less 300 gives 225 below the middle, which is 75 above the foot. Sideways the buttons are
    // placed at 205 to either side, 30 in from the panel's edges.
    const float buttonY = kButtonRise - kSize.height / 2;
    // The box is held by reference, so its text is read at the tap and includes what has been
    // typed.
    const auto confirm = [this, &box] { change(box.text()); };
    const auto cancel = [this] { close(true); };
    setRButton(text("change"), confirm, /*playSound=*/true).at(at(kSize.width / 2 - kButtonInset, buttonY));
    setLButton(text("close"), cancel, /*playSound=*/true).at(at(kButtonInset - kSize.width / 2, buttonY));

    layer.add(label(Utils::format(text("edit_name_txt"), getDefaultName()), 20)).at(at(0, 130));
    layer.add(caption("note", 20)).at(at(0, -100));
    layer.add(caption("edit_name_txt2", 20)).wrapped(400).anchored(anchor::kTopLeft).at(at(-200, -120));
    // Kept for `refuse`, which runs later and places its lines round the same point.
    _middle = middle;
}

std::string EditName::getDefaultName() const
{
    return numberedText("rabit_", _no);
}

void EditName::change(const std::string& name)
{
    if (std::string refused = refusedCharacters(name); !refused.empty()) {
        refuse(std::move(refused));
        return;
    }
    // The name is stored before the card is updated, because the card is given only the rabbit's
    // number.
    TranslateManager::getInstance()->setRabitName(_no, name);
    LOG_DEBUG("rabbit {} has a new name", _no);
    if (auto* card = ancestor<RabitDetail>())
        card->showRabitName(_no);
    removeFromParent();
}

void EditName::refuse(std::string characters)
{
    constexpr std::string_view kCharacters = "errortext";
    constexpr std::string_view kMessage = "errorLabel";

    Node& layer = getChildLayer();
    // The lines of an earlier refusal go first, or the new ones would be written over them.
    layer.removeChild(kCharacters);
    layer.removeChild(kMessage);
    layer.add(label(std::move(characters), 30)).at(_middle + Vec2{0, -10}).named(kCharacters);
    layer.add(caption("invalid_text", 20, kRed)).at(_middle + Vec2{0, -50}).named(kMessage);
}

void EditName::editBoxEditingDidBegin()
{
    LOG_DEBUG("editing began");
}

void EditName::editBoxEditingDidEnd()
{
    LOG_DEBUG("editing ended");
}

void EditName::editBoxTextChanged(const std::string& text)
{
    // This counts bytes and not characters: eight characters of three bytes make 24.
    LOG_DEBUG("the name has {} bytes", text.size());
}

void EditName::editBoxReturn()
{
    LOG_DEBUG("the return key was pressed");
}

} // namespace tamro
