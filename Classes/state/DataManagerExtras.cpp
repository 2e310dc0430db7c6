/*
 * Offers developer shortcuts that overwrite towers, hearts and letters in the saved state, and
 * simple records for items, stories, help pages and opened rabbits. Those records live in vectors
 * of their own beside `_saved`. Stories are addressed by file name, which is first turned into an
 * index shared by the flags and the dates.
 */
#include "state/DataManager.h"

#include "engine/core/Log.h"
#include "state/RuleTools.h"
#include "state/Utils.h"

namespace tamro {
namespace {

constexpr int kStoryCount = 32;

} // namespace

void DataManager::cheatBuill()
{
    // Gives the first towers the kinds 0, 1, 2 and so on, stopping when either the towers or the
    // kinds run out.
    for (int i = 0; i < std::min(getBuillNum(), kBuillKindCount); ++i) {
        _saved.buildings[i].rarity = 0;
        _saved.buildings[i].kind = i;
    }
}

void DataManager::cheatRelationship49()
{
    // One short of full, so that the last step can still be tried.
    for (RabitStruct& rabit : _saved.rabits)
        rabit.relationship = kFullRelationship - 1;
}

void DataManager::cheatAllMail()
{
    for (auto& dates : _saved.mailDate)
        dates.fill(Utils::now()); // as if each came today
    _saved.mailBox = kNone;       // no letter is left that could wait there
}

int DataManager::getItemNum(int item) const
{
    return entryOf(_items, item);
}

int DataManager::addItemNum(int item, int amount)
{
    // A negative count is lifted to 0 first: with -1 stored, adding 5 gives 5, not 4.
    setEntry(_items, item, std::max(getItemNum(item), 0) + amount);
    return getItemNum(item);
}

void DataManager::subItemNum(int item, int amount)
{
    // Nothing stops at zero here: taking 5 from 2 gives -3, which the next addItemNum counts as 0.
    setEntry(_items, item, getItemNum(item) - amount);
}

std::vector<std::string> DataManager::getStoryFileNames()
{
    std::vector<std::string> names;
    names.reserve(kStoryCount);
    for (int story = 0; story < kStoryCount; ++story)
        names.push_back(fmt::format("_story_{:02}_%s.plist", story));
    return names;
}

// The key is the position in the generated list, so "_story_05_%s.plist" gives 5. An unknown name
// is logged and gives `kNone`.
int DataManager::getStoryFileKey(std::string_view name)
{
    const std::vector<std::string> names = getStoryFileNames();
    if (const auto found = std::ranges::find(names, name); found != names.end())
        return static_cast<int>(found - names.begin());
    LOG_ASSERTION("file {} not found", name);
    return kNone;
}

bool DataManager::isShowStoryFile(std::string_view name) const
{
    return entryOf(_storyFlags, getStoryFileKey(name)) > 0;
}

EpochSeconds DataManager::getShowStoryFileDate(std::string_view name) const
{
    return entryOf(_storyDates, getStoryFileKey(name));
}

void DataManager::setShowStoryFile(std::string_view name)
{
    // Returning early keeps the date of the first showing.
    if (isShowStoryFile(name))
        return;
    const int story = getStoryFileKey(name);
    setEntry(_storyFlags, story, 1);
    setEntry(_storyDates, story, Utils::now());
}

bool DataManager::getHelpFlg(int page) const
{
    return entryOf(_helpFlags, page) == 1;
}

void DataManager::setHelpFlg(int page, bool shown)
{
    setEntry(_helpFlags, page, shown ? 1 : 0);
}

bool DataManager::isOpenRabit(int no) const
{
    return entryOf(_openRabitFlags, no) == 1;
}

void DataManager::setOpenRabit(int no, bool open)
{
    setEntry(_openRabitFlags, no, open ? 1 : 0);
}

bool DataManager::isLockRabit(int no) const
{
    // A rabbit is locked if it lies more than one past the highest open number; gaps below don't
    // matter. With 0 and 3 open, 4 is unlocked and 5 is locked. With none open, 1 is unlocked and
    // 2 is locked.
    int highestOpen = 0;
    for (int i = 0; hasIndex(_openRabitFlags, i); ++i)
        if (isOpenRabit(i))
            highestOpen = i;
    return highestOpen + 1 < no;
}

} // namespace tamro
