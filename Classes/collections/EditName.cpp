#include "collections/EditName.h"

#include "collections/RabitDetail.h"
#include "collections/RabitPieces.h"
#include "engine/core/Log.h"
#include "services/TranslateManager.h"
#include "state/Utils.h"
#include "widgets/Controls.h"

#include <utf8.h>

namespace tamro {
namespace {

constexpr std::size_t kLongestName = 8; // in characters

// The characters of four bytes, and a question mark if there are bytes that make no character at all.
std::string refusedCharacters(const std::string& name)
{
    const std::string valid = utf8::replace_invalid(name);
    std::string refused = valid == name ? "" : "?";
    for (const int offset : Utils::getEmojiPos(valid))
        refused += valid.substr(offset, 4);
    return refused;
}

} // namespace

void EditName::showWindow(bool)
{
    LOG_DEBUG("renaming rabbit {}", _no);
    createWindow({470, 600}, /*closable=*/false);
    setTitle(text("edit_name"));
    showTitleLine();

    Node& layer = getChildLayer();
    EditBox& box = layer.add(EditBox::create({400, 60}, "name_bar.png", kBrown, kLongestName));
    box.at(centre(0, 50)).named("namebox").setText(rabitName(_no));
    box.setDelegate(this);
    const auto confirm = [this, &box] { change(box.text()); };
    addConfirmButtons(*this, confirm, "change", "close");

    layer.add(label(Utils::format(text("edit_name_txt"), getDefaultName()), 20)).at(centre(0, 130));
    layer.add(caption("note", 20)).at(centre(0, -100));
    layer.add(caption("edit_name_txt2", 20)).wrapped(400).anchored(anchor::kTopLeft).at(centre(-200, -120));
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
    layer.removeChild(kCharacters);
    layer.removeChild(kMessage);
    layer.add(label(std::move(characters), 30)).at(centre(0, -10)).named(kCharacters);
    layer.add(caption("invalid_text", 20, kRed)).at(centre(0, -50)).named(kMessage);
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
    LOG_DEBUG("the name has {} bytes", text.size());
}

void EditName::editBoxReturn()
{
    LOG_DEBUG("the return key was pressed");
}

} // namespace tamro
