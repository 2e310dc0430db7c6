/*
 * Builds the card of one rabbit on the window's child layer and opens its letters in a second
 * window. Building starts with a reset and the neighbour arrows, then adds profile, portrait,
 * level plate, rename button, level section, work section and name. Each part reads its data from
 * the data manager by the rabbit's number. An arrow runs the same build again with another number
 * and the same `pos`, so the player keeps stepping through the list the card was opened from.
 */
#include "collections/RabitDetail.h"

#include "collections/EditName.h"
#include "collections/RabitList.h"
#include "collections/RabitPieces.h"
#include "engine/core/Log.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/Utils.h"
#include "widgets/Details.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// The order of this list is the order in which the arrows step, so from the catalog it follows the
// sorting chosen there.
std::vector<int> neighboursAt(int site)
{
    std::vector<int> numbers;
    for (const RabitStruct& rabit : site == kNone ? RabitList::sortedRabits() : dataManager().getWorkerRabits(site))
        numbers.push_back(rabit.no);
    return numbers;
}

// The plate is there for each rabbit. The badge with the extra levels is added once the
// relationship has reached `kFullRelationship`.
void addLevelPlate(Node& layer, const RabitStruct& rabit)
{
    Sprite& plate = layer.add(Sprite::fromFrame("usa_data_level_bg.png")).at(centre(0, -230));
    if (rabit.relationship < kFullRelationship)
        return;
    Sprite& badge = plate.add(Sprite::fromFrame("usa_data_level_plus.png")).centred();
    badge.add(label(fmt::format("+{}", kFullRelationshipExtraLvs), 28, kWhite)).at(140, 155);
}

void addProfile(Node& layer, const RabitDataStruct& rabit)
{
    Sprite& tag = layer.add(Sprite::fromFrame("usa_data_tag.png")).at(centre(130, 50));
    float y = 136;
    for (const std::string_view trait : {"type", "character", "hobby"}) {
        addTrait(tag, y, "rabit", trait, rabit.no);
        // The three traits end up at heights 136, 83 and 30.
        y -= 53;
    }
    // Rarity counts from zero, hence `<=`: rarity 0 gives one star at 50, and rarity 2 gives
    // three, at 50, 80 and 110.
    for (int i = 0; i <= rabit.rarity; ++i)
        layer.add(Sprite::fromFrame("usa_data_star.png")).at(centre(50 + 30 * static_cast<float>(i), 160));
    layer.add(Sprite::fromFrame(fmt::format("usa_data_type_{}.png", rabit.type))).at(centre(170, 170));
}

void addLetterRow(Node& page, int no, int letter)
{
    const TranslateManager& texts = *TranslateManager::getInstance();
    // A date of 0 means that the letter has not arrived. Its row is still drawn, with placeholders
    // for words and date.
    const EpochSeconds arrival = dataManager().getMailDate(no, letter);
    const bool arrived = arrival != 0;

    Sprite& row = page.add(Sprite::fromFrame("letter_list.png"));
    // Letter 0 stands at 530, letter 1 at 420, and so on downwards.
    row.at(page.width() / 2, 530 - 110 * static_cast<float>(letter));
    Label& words = row.add(label(arrived ? texts.getMailTxt(no, letter) : "??????????", 16));
    words.wrapped(320).anchored(anchor::kLeft).at(30, row.height() / 2);
    Label& date = row.add(label(arrived ? Utils::intToDate(arrival, texts.getLocale()) : "--/--/--", 20));
    date.anchored(anchor::kLeft).at(280, -10);
}

} // namespace

void RabitDetail::createWindow(int no, CallBackFunc onClose, int pos)
{
    LOG_DEBUG("the card of rabbit {}", no);
    resetDetailWindow(*this, std::move(onClose));
    Node& layer = getChildLayer();
    // The callback takes the neighbour's number and passes an empty `onClose`, so whoever opened
    // the card is still told when it closes after any number of steps.
    addNeighbourArrows(layer, neighboursAt(pos), no, [this, pos](int neighbour) { createWindow(neighbour, {}, pos); });

    const RabitStruct rabit = dataManager().getRabit(no);
    addProfile(layer, rabit.data);
    addPortrait(rabit); // its heart lies over the profile's corner
    addLevelPlate(layer, rabit);
    addRenameButton(no);
    showLvupbtn(no);
    showWorkerBtn(no);
    showRabitName(no);
}

void RabitDetail::addPortrait(const RabitStruct& rabit)
{
    Sprite& plate = getChildLayer().add(Sprite::fromFrame("usa_data_bg.png")).at(centre(-100, 90));
    Sprite& balloon = plate.add(Sprite::fromFrame("usa_data_bg_balloon.png")).centred();
    balloon.add(label(std::to_string(rabit.relationship), 30, kBrown, kRoundFont)).at(208, 190);
    balloon.add(caption("skinship_num", 12)).at(208, 213);
    const int heart = DataManager::getHertNo(rabit.relationship);
    plate.add(Sprite::fromFrame(fmt::format("usa_data_heart_{}.png", heart))).at(208, 140);
    addRabitFigure(plate, rabit.no, {0, -85}, 0.3f);

    // Letter 0 decides for the whole mailbox: without it there is no button, just the clip. The
    // clip is added after the button at the same place, so that it lies over the letter.
    if (dataManager().getMailDate(rabit.no, 0) > 0) {
        Button& letters = plate.add(Button::fromFrame("usa_data_clip_letter.png")).at(36, 120);
        onTapLocked(letters, [this, no = rabit.no] { showMailBox(no); });
    }
    plate.add(Sprite::fromFrame("usa_data_clip.png")).at(36, 120);
}

void RabitDetail::addRenameButton(int no)
{
    Button& button = getChildLayer().add(Button::fromFrame("usa_data_edit.png")).at(centre(-120, 260));
    // The window is added to the layer first and shown afterwards, through the reference that
    // `addTagged` returns.
    onTapLocked(button, [this, no] { getChildLayer().addTagged(EditName::create(no), TAG_MODAL).showWindow(true); });
}

void RabitDetail::showRabitName(int no)
{
    // The label is found by name and replaced, so this can run again after a change of name
    // without leaving two labels on top of each other.
    constexpr std::string_view kName = "rabitname";
    getChildLayer().removeChild(kName);
    getChildLayer().add(label(rabitName(no), 20)).at(centre(0, 260)).named(kName);
}

void RabitDetail::showMailBox(int no)
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({470, 700}, /*closable=*/true);
    window.setTitle(text("mail_list"));

    Node& page = addList(window.getChildLayer(), centre(0, -30), {450, 580}, 620).page();
    addLine(page, {page.width() / 2, 610});
    for (int letter = 0; letter < kMailsPerRabit; ++letter)
        addLetterRow(page, no, letter);
}

} // namespace tamro
