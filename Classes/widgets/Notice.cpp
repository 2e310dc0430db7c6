/*
 * Shows reported troubles one at a time. The listener set in `watchTroubles` posts `showNext` to
 * the main queue; that takes one report and opens a notice for it, and the notice's close callback
 * posts `showNext` again, until no report is left. A locked save breaks the chain: closing its
 * notice ends the program in failure.
 */
#include "widgets/Notice.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "services/TranslateManager.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

#include <cstdlib>

namespace tamro {
namespace {

constexpr float kWidth = 470;
constexpr float kTextWidth = 400;
constexpr int kTextSize = 20;
constexpr int kPathSize = 16;
constexpr float kTextTop = 120; // below the title's line
constexpr float kGap = 14;
constexpr float kFoot = 130; // room for the button

// The keys of what happened and of what the player can do.
std::pair<std::string_view, std::string_view> keysOf(Trouble trouble)
{
    switch (trouble) {
    case Trouble::DiskFull:
        return {"notice_disk_full", "notice_disk_full_do"};
    case Trouble::NoWriting:
        return {"notice_no_writing", "notice_no_writing_do"};
    case Trouble::SaveInUse:
        return {"notice_save_in_use", "notice_save_in_use_do"};
    case Trouble::WriteFailed:
        return {"notice_write_failed", "notice_write_failed_do"};
    case Trouble::SaveKeptAside:
        return {"notice_save_kept_aside", "notice_save_kept_aside_do"};
    case Trouble::SettingsKeptAside:
        return {"notice_settings_kept_aside", "notice_settings_kept_aside_do"};
    case Trouble::SavingBarred:
        return {"notice_saving_barred", "notice_saving_barred_do"};
    case Trouble::SettingsBarred:
        return {"notice_settings_barred", "notice_settings_barred_do"};
    case Trouble::SettingsDiskFull:
        return {"notice_settings_disk_full", "notice_settings_disk_full_do"};
    case Trouble::SettingsNoWriting:
        return {"notice_settings_no_writing", "notice_settings_no_writing_do"};
    case Trouble::SettingsFailed:
        return {"notice_settings_write_failed", "notice_settings_write_failed_do"};
    // Leaves the switch for the return after it, which also answers for a value that no case
    // lists.
    case Trouble::SaveLocked:
        break;
    // The four `NoSave` cases have their own text for what happened but share the advice of their
    // plain counterparts.
    case Trouble::DiskFullNoSave:
        return {"notice_disk_full_no_save", "notice_disk_full_do"};
    case Trouble::NoWritingNoSave:
        return {"notice_no_writing_no_save", "notice_no_writing_do"};
    case Trouble::SaveInUseNoSave:
        return {"notice_save_in_use_no_save", "notice_save_in_use_do"};
    case Trouble::WriteFailedNoSave:
        return {"notice_write_failed_no_save", "notice_write_failed_do"};
    case Trouble::FolderLost:
        return {"notice_folder_lost", "notice_folder_lost_do"};
    case Trouble::FolderInUse:
        return {"notice_folder_in_use", "notice_folder_in_use_do"};
    case Trouble::FolderIsFile:
        return {"notice_folder_is_file", "notice_folder_is_file_do"};
    case Trouble::FolderNotWritable:
        return {"notice_folder_not_writable", "notice_folder_not_writable_do"};
    case Trouble::FileKeptAside:
        return {"notice_file_kept_aside", "notice_file_kept_aside_do"};
    }
    return {"notice_save_locked", "notice_save_locked_do"};
}

bool isOpen(const Node& notice)
{
    const auto* window = dynamic_cast<const Modal*>(&notice);
    // A notice that is closing stays in the scene for a moment. It must not count as open, or the
    // `showNext` posted by its own close callback could find it, return, and leave the next report
    // waiting.
    return notice.tag() == TAG_NOTICE && window && window->getCloseOkFlg();
}

void showNextLater()
{
    MainQueue::get().post(Notice::showNext);
}

// Under the home folder from "~", and broken at its separators to fit the width.
std::string shownPath(const std::filesystem::path& path, int fontSize, float width)
{
    std::string whole = path.string();
    // The added separator keeps a home of "/home/a" from matching "/home/ab/x", while "/home/a/x"
    // becomes "~/x".
    if (const char* home = std::getenv("HOME"); home && *home && whole.starts_with(std::string(home) + "/"))
        whole = "~" + whole.substr(std::string_view(home).size());

    // Each line ends with a separator, unless one piece alone is wider than the line.
    std::string shown;
    std::string line;
    for (std::size_t start = 0; start < whole.size();) {
        // One past the next separator, or the whole length when `find` gives `npos`. "~/ab/c" is
        // cut into "~/", "ab/" and "c". The end lies beyond `start` each time, so the loop
        // advances.
        const std::size_t end = std::min(whole.find('/', start), whole.size() - 1) + 1;
        const std::string piece = whole.substr(start, end - start);
        // The width is measured on a real label of the same font size. The test for an empty line
        // keeps a piece that is too wide by itself from leaving a blank line before it.
        if (!line.empty() && label(line + piece, fontSize)->width() > width) {
            shown += line + "\n";
            line.clear();
        }
        line += piece;
        start = end;
    }
    return shown + line;
}

} // namespace

void Notice::watchTroubles()
{
    Troubles::getInstance()->setListener(showNextLater);
    // Asks at once, for troubles that were reported before the listener was set.
    showNextLater();
}

void Notice::showNext()
{
    const Director& director = Director::get();
    // The return to the foreground asks again.
    if (!director.isLooping())
        return;
    Scene* scene = director.runningScene();
    // Nothing has been taken yet, so the report waits while this tries again through the queue.
    if (!scene || director.isChangingScene()) {
        showNextLater();
        return;
    }
    // The open notice asks again when it closes, so returning here loses nothing.
    if (std::ranges::any_of(scene->children(), [](const Ref<Node>& child) { return isOpen(*child); }))
        return;
    // Taken only after every early return, so that a report that is taken is also shown.
    if (const auto report = Troubles::getInstance()->takeNext())
        scene->addTagged(create(), TAG_NOTICE).show(*report);
}

void Notice::show(const TroubleReport& report)
{
    const auto [happened, advice] = keysOf(report.trouble);
    const Ref<Label> what = caption(happened, kTextSize);
    what->wrapped(kTextWidth).aligned(TextAlign::Centre);
    const Ref<Label> where = label(shownPath(report.file, kPathSize, kTextWidth), kPathSize, kSalmon);
    where->aligned(TextAlign::Centre);
    const Ref<Label> todo = caption(advice, kTextSize);
    todo->wrapped(kTextWidth).aligned(TextAlign::Centre);

    // The texts are wrapped before they are measured, since the frame's height follows from
    // theirs. Heights of 48, 20 and 48 make 120 + 48 + 14 + 20 + 14 + 48 + 130 = 394.
    const float height = kTextTop + what->height() + kGap + where->height() + kGap + todo->height() + kFoot;
    createWindow({kWidth, height}, /*closable=*/true);
    setGlobalOrder(kOverEverything);
    // Each is told once, and may come up under a finger that is tapping the town: only its buttons close it.
    setTapClose(false);
    setTitle(text("note"));
    showTitleLine();
    // In that example the first text starts 77 above the centre, the next at 15 and the last at
    // -19. It ends at -67, which is 130 above the lower edge at -197.
    float top = centre().y + height / 2 - kTextTop;
    for (const Ref<Label>& part : {what, where, todo}) {
        getChildLayer().add(part).anchored(anchor::kTop).at(centre().x, top);
        top -= part->height() + kGap;
    }

    if (report.trouble != Trouble::SaveLocked) {
        addCentredOk(*this, [this] { close(true); });
        // The button and the cross both call `close(true)`, so either one brings up the next
        // report.
        setCloseCallback(showNextLater);
        return;
    }
    // Nothing may be played that cannot be kept.
    const std::string reason = fmt::format("the save is locked by another program: {}", report.file.string());
    LOG_ERROR("{}", reason);
    addCentredButton(*this, text("quit"), /*playSound=*/true, [this] { close(true); });
    setCloseCallback([reason] { Director::get().endInFailure(reason); });
    // Without a tap, the notice closes itself after the wait. Button, cross and timer all end in
    // `close(true)`, which lets the first through and ignores the rest, so the failure is passed
    // on once.
    scheduleOnce("giveUp", kLockedSaveWait, [this] { close(true); });
}

} // namespace tamro
