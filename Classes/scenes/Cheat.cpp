/*
 * Builds a scrolling list of buttons that change the saved state at a tap, and a window that plays
 * conversation files from the writable folder. Rows that show a number build themselves again
 * after each change, because a title is fixed when its button is made. For conversations,
 * talkFiles() finds the files, addTalkSquares() gives each talk a square, and playTalk() takes the
 * rabbit from the file's name and starts the talk.
 */
#include "scenes/Cheat.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "state/DataManager.h"
#include "state/Utils.h"
#include "town/Contact.h"
#include "town/Main.h"
#include "town/Rabit.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

#include <charconv>

namespace tamro {
namespace {

constexpr int kListTag = 1;
constexpr int kTalkTag = 21302;
constexpr float kPageHeight = 1400;
constexpr float kButtonX = 250;
constexpr float kFontSize = 30;
constexpr Color kBlue{0, 0, 255};

// The button sits in a menu of its own, but the reference returned is to the button, so callers
// place it and set its tap directly.
Button& addSquare(Node& parent, float side, Color color)
{
    return parent.add(Menu::holding(Button::rectangle({side, side}, color))).item();
}

// An application that has ended does not save when it goes to the background, so the file stays away.
void deleteSaveAndEnd()
{
    std::error_code error;
    // A save that does not exist is not an error here. After a real error the game still ends,
    // with only the log to tell of it.
    std::filesystem::remove(DataManager::getDbPath(), error);
    if (error)
        LOG_ERROR("cannot delete the save: {}", error.message());
    Director::get().end();
}

std::vector<std::string> talkFiles()
{
    std::vector<std::string> names;
    std::error_code error;
    // If the folder cannot be opened, the error is set, the loop has no rounds and the list comes
    // back empty.
    for (const auto& entry : std::filesystem::directory_iterator(Files::get().writableFolder(), error)) {
        if (std::string name = entry.path().filename().string(); name.starts_with('_'))
            names.push_back(std::move(name));
    }
    if (error)
        LOG_ERROR("cannot list the writable folder: {}", error.message());
    return names;
}

// "_contact_3_ja.plist" is rabbit 3's. Words in place of the number mean rabbit 0.
int rabitOfTalkFile(std::string_view file)
{
    // The leading underscore makes the first piece empty, so "_contact_3_ja.plist" splits into "",
    // "contact", "3" and "ja.plist", and the number is piece 2.
    const std::vector<std::string> pieces = Utils::split(file, '_');
    if (pieces.size() < 3)
        return kNone;
    int no = 0;
    // from_chars() leaves `no` at 0 when it finds no digits, which is how words come to mean
    // rabbit 0. It also stops at the first character that is not a digit, so "3x" gives 3.
    std::from_chars(pieces[2].data(), pieces[2].data() + pieces[2].size(), no);
    // A negative number, or one from kRabitCount up, belongs to no rabbit.
    return no >= 0 && no < kRabitCount ? no : kNone;
}

} // namespace

void Cheat::init()
{
    Button& exit = addSquare(*this, 100, kBlue).at(visibleRect().right() - 100, visibleRect().y + 200);
    exit.onTap([] { Director::get().replaceScene(Main::createScene()); });
    // The list must exist before the rows below are built, as showRow() looks it up by this tag.
    addTagged(ListView::create({750, 600}, kPageHeight), kListTag).at(centre()).setBarColor(kWhite);

    showResetBtn();
    showCoinBtn();
    showGoldBtn();
    showCarrotBtn();
    showLvBtn();
    showContactBtn();
    showRelationShipBtn();
    showAllRabitBtn();
    showAllMailBtn();
    showChangeBuillBtn();
}

void Cheat::showRow(int row, std::string title, std::function<void()> action)
{
    Node& page = child<ListView>(kListTag)->page();
    // The row number is also the button's tag, so showing a row again replaces the old button
    // instead of laying a second one over it.
    page.removeChild(row);
    Button& button = page.addTagged(Button::titled(std::move(title), kFontSize, kWhite), row);
    // Rows are 80 apart, counted from the top of the page: row 1 is at 1320 and row 10 at 600.
    button.at(kButtonX, kPageHeight - 80 * static_cast<float>(row)).onTap(std::move(action));
}

void Cheat::showResetBtn()
{
    showRow(1, "リセット", deleteSaveAndEnd);
}

void Cheat::showCoinBtn()
{
    showRow(2, "銀 : " + dataManager().getCoin().str(), [this] {
        dataManager().addCoin(10000);
        showCoinBtn();
    });
}

void Cheat::showGoldBtn()
{
    showRow(3, "金 : " + dataManager().getGold().str(), [this] {
        dataManager().addGold(10000);
        showGoldBtn();
    });
}

void Cheat::showCarrotBtn()
{
    showRow(4, fmt::format("にんじん : {}", dataManager().getCarrot()), [this] {
        dataManager().addCarrot(1000);
        showCarrotBtn();
    });
}

void Cheat::showLvBtn()
{
    showRow(5, fmt::format("レベル: {}", dataManager().getCurrentLv()), [this] {
        // The level is set directly, without the canLvup() check that UI::showLvupHeader() makes.
        dataManager().setCurrentLv(dataManager().getCurrentLv() + 1);
        showLvBtn();
    });
}

void Cheat::showContactBtn()
{
    showRow(6, "会話", [this] { showContactWindow(); });
}

void Cheat::showRelationShipBtn()
{
    showRow(7, "親密度", [] { dataManager().cheatRelationship49(); });
}

void Cheat::showAllRabitBtn()
{
    showRow(8, fmt::format("全うさぎ {}", dataManager().getRabitNum()), [this] {
        for (int no = 0; no < kRabitCount; ++no) {
            // Rabbits that are already there are passed over, so only the missing ones are added.
            if (dataManager().isEmptyRabit(no))
                dataManager().addRabit(no);
        }
        showAllRabitBtn();
    });
}

void Cheat::showAllMailBtn()
{
    showRow(9, "全メール", [] { dataManager().cheatAllMail(); });
}

void Cheat::showChangeBuillBtn()
{
    showRow(10, "建て替え", [] { dataManager().cheatBuill(); });
}

void Cheat::showContactWindow()
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({470, 700}, /*closable=*/true);
    // talkFiles() returns bare names, so the folder must be on the search path before the files
    // are read below.
    Files::get().addSearchPath(Files::get().writableFolder());

    Vec2 place = centre(0, 250);
    for (const std::string& file : talkFiles()) {
        window.getChildLayer().add(label(file, 20)).at(place);
        addTalkSquares(window.getChildLayer(), file, place.y - 50);
        place.y -= 100;
    }
}

void Cheat::addTalkSquares(Node& content, const std::string& file, float y)
{
    // A file that cannot be read is treated as empty text.
    const Value talks = parsePlist(Files::get().read(file).value_or(""));
    for (int index = 0; index < std::ssize(talks.asList()); ++index) {
        // Squares run to the right, 70 apart: talk 0 is at 200 and talk 3 at 410.
        Button& square = addSquare(content, 50, kRed).at(200 + 70 * static_cast<float>(index), y);
        square.add(label(std::to_string(index), 20)).centred();
        // The name is captured by value, because the list it comes from is gone once
        // showContactWindow() returns, while the square can be tapped later.
        square.onTap([this, file, index] { playTalk(file, index); });
    }
}

void Cheat::playTalk(const std::string& file, int index)
{
    const int no = rabitOfTalkFile(file);
    if (no == kNone)
        return;
    Contact& talk = addTagged(Contact::create(no), kTalkTag);
    // The rabbit is a child of the talk, and so goes when the talk is removed.
    talk.add(Rabit::create(no, kNone, 0.4f)).at(centre(100, 0)).play("idle_0", /*loop=*/false);
    talk.start(file, index);
}

} // namespace tamro
