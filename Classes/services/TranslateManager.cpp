/*
 * Looks up the game's texts in property lists chosen by language. load() fills the strings and
 * letters, which then stay until the next load(), so a change of language needs another one.
 * Strings go through getString(), which puts the key in place of a missing text, while letters are
 * found by index and then have rabbit names filled in. Names set by the player live in the
 * settings and take precedence over the defaults in the strings.
 */
#include "services/TranslateManager.h"

#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Settings.h"
#include "state/DataManager.h"
#include "state/Troubles.h"
#include "state/Utils.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tamro {
namespace {

constexpr Color kWarmWhite{255, 250, 240};
constexpr int kTrophieCount = 12;
// Titles and details share this count, so that entry n of one list goes with entry n of the other.
constexpr int kDailyMissionTextCount = 6;

// The highest level of each player title but the last.
constexpr std::array kTitleLevels{25, 50, 100, 200, 300, 400, 500, 700, 1000, 2000, 3000, 4000, 5000};

struct SkillGrowth {
    int perLevel;
    int base;
};
constexpr std::array<SkillGrowth, 6> kSkillGrowth{{{100, 0}, {20, 80}, {2, 13}, {20, 80}, {20, 30}, {2, 13}}};

const Value& entry(const Value::List& list, int index)
{
    // One lasting null to refer to, since the function returns a reference. Any other result
    // points into the list and is valid as long as that is unchanged.
    static const Value null;
    return index >= 0 && std::cmp_less(index, list.size()) ? list[index] : null;
}

std::string nameKey(int rabit)
{
    // Shared by reading and writing. The settings hold "rabit_name_3", while the default name is
    // the string "rabit_3".
    return fmt::format("rabit_name_{}", rabit);
}

} // namespace

std::string withLineBreaks(const Value& stored)
{
    std::string text = stored.asString();
    Utils::strReplace(text, "\\n", "\n");
    return text;
}

void TranslateManager::load()
{
    const std::string locale = getLocale();
    const std::string stringFile = fmt::format("plists/strings_{}.plist", locale);
    LOG_DEBUG("loading {}", stringFile);
    _strings = loadPlist(stringFile);
    // Emptied first, because the loop appends and a rabbit's letters are found by position: a
    // second load would otherwise leave the old language at the front.
    _mails.clear();
    for (int rabit = 0; rabit < kRabitCount; ++rabit)
        _mails.push_back(loadPlist(fmt::format("contact/_mail_{}_{}.plist", rabit, locale)));
}

std::string TranslateManager::getLocale() const
{
    return dataManager().getLanguageType() == kLanguageJapanese ? "ja" : "en";
}

std::string TranslateManager::getString(std::string_view key) const
{
    const Value& stored = _strings[key];
    // Tests for a missing entry, not an empty one: an entry with an empty text is returned as
    // empty.
    if (!stored.isNull())
        return withLineBreaks(stored);
    LOG_ASSERTION("plist {} not found", key);
    return std::string(key);
}

Ref<Label> TranslateManager::getLabel(std::string text, int fontSize, Color color, std::string_view fontName) const
{
    Ref<Label> label = Label::create(std::move(text), static_cast<float>(fontSize), fontName);
    label->setColor(color == kWhite ? kWarmWhite : color);
    return label;
}

Ref<Label> TranslateManager::getTLabel(std::string_view key, int fontSize, Color color, std::string_view fontName) const
{
    return getLabel(getString(key), fontSize, color, fontName);
}

std::string TranslateManager::getMailTxt(int rabit, int letter) const
{
    std::string mail = withLineBreaks(entry(entry(_mails, rabit).asList(), letter));
    for (int named = 0; named < kRabitCount; ++named) {
        // Doubled braces come out single, so rabbit 3 is sought as "{name_3}". All rabbits are
        // tried, as a letter may mention others than its own.
        const std::string placeholder = fmt::format("{{name_{}}}", named);
        if (mail.find(placeholder) != std::string::npos)
            Utils::strReplace(mail, placeholder, getRabitName(named));
    }
    return mail;
}

std::string TranslateManager::getRabitName(int rabit) const
{
    std::string name = Settings::get().getString(nameKey(rabit));
    return name.empty() ? getString(fmt::format("rabit_{}", rabit)) : name;
}

void TranslateManager::setRabitName(int rabit, const std::string& name)
{
    Settings::get().set(nameKey(rabit), name);
    flushSettings();
}

Vec2 TranslateManager::getPosition(int index) const
{
    if (_positions.empty()) {
        LOG_DEBUG("file not found {}", (Files::get().writableFolder() / "zpos.plist").string());
        return {};
    }
    const auto parts = Utils::split(entry(_positions, index).asString(), ',');
    if (parts.size() < 2) {
        LOG_DEBUG("key not found key={}", index);
        return {};
    }
    return {static_cast<float>(Value(parts[0]).asInt()), static_cast<float>(Value(parts[1]).asInt())};
}

std::string TranslateManager::getActiveSkillName(int index) const
{
    return entry(_skills, index)["name"].asString();
}

std::string TranslateManager::getActiveSkillUnit(int index) const
{
    return entry(_skills, index)["unit"].asString();
}

int TranslateManager::getActiveSkillUpPercent(int type, int level) const
{
    if (type < 0 || std::cmp_greater_equal(type, kSkillGrowth.size()))
        return 0;
    // Level 0 counts as level 1. Type 1 at level 3 gives 3 * 20 + 80 = 140, and at level 0 or 1 it
    // gives 100.
    return (level == 0 ? 1 : level) * kSkillGrowth[type].perLevel + kSkillGrowth[type].base;
}

std::vector<std::string> TranslateManager::getTrophieTitles() const
{
    return numberedStrings("trophie_title_", kTrophieCount);
}

std::vector<std::string> TranslateManager::getDailyMissionTitles() const
{
    return numberedStrings("daily_mission_title_", kDailyMissionTextCount);
}

std::vector<std::string> TranslateManager::getDailyMissionDetails() const
{
    return numberedStrings("daily_mission_detail_", kDailyMissionTextCount);
}

std::string TranslateManager::getLvTitle(int level) const
{
    // Finds the first limit that is not below the level, which needs the table in ascending order:
    // 25 gives title 0, 26 gives title 1, and anything above 5000 gives 13, the title without a
    // limit.
    const auto title = std::ranges::lower_bound(kTitleLevels, level) - kTitleLevels.begin();
    return getString(fmt::format("player_title_{}", title));
}

std::string TranslateManager::getMissionDetail(int index) const
{
    return getString(fmt::format("mission_{}", index));
}

std::vector<std::string> TranslateManager::numberedStrings(std::string_view keyPrefix, int count) const
{
    std::vector<std::string> texts;
    texts.reserve(count);
    // Keys are numbered from 0, so a count of 12 reads 0 to 11. A missing key still adds an entry,
    // which keeps positions and numbers equal.
    for (int number = 0; number < count; ++number)
        texts.push_back(getString(fmt::format("{}{}", keyPrefix, number)));
    return texts;
}

} // namespace tamro
