#pragma once

#include "engine/text/Label.h"
#include "services/Placeholders.h"
#include "state/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace tamro {

// The source of every visible text: the strings and letters of the player's language, and the rabbits' names.
class TranslateManager : public Singleton<TranslateManager> {
public:
    TranslateManager() { load(); }

    // Reads the texts of the current locale. Labels that exist keep theirs.
    void load();
    // "ja" (the Simplified Chinese texts) or "en".
    std::string getLocale() const;

    // A missing key is reported, and stands for its text.
    std::string getString(std::string_view key) const;

    // Pure white is drawn as a warm white. An empty font name means the system font.
    Ref<Label> getLabel(std::string text, int fontSize, Color color, std::string_view fontName = {}) const;
    Ref<Label> getTLabel(std::string_view key, int fontSize, Color color, std::string_view fontName = {}) const;
    std::string getFontName() const { return {}; }

    // With the current names of the rabbits that it mentions; empty if there is no such letter.
    std::string getMailTxt(int rabit, int letter) const;
    std::string getRabitName(int rabit) const;
    // An empty name brings back the default one.
    void setRabitName(int rabit, const std::string& name);

    Vec2 getPosition(int index) const;
    std::string getActiveSkillName(int index) const;
    std::string getActiveSkillUnit(int index) const;
    int getActiveSkillUpPercent(int type, int level) const;

    std::vector<std::string> getTrophieTitles() const;
    std::vector<std::string> getDailyMissionTitles() const;
    std::vector<std::string> getDailyMissionDetails() const;
    std::string getLvTitle(int level) const;
    std::string getMissionDetail(int index) const;

private:
    std::vector<std::string> numberedStrings(std::string_view keyPrefix, int count) const;

    Value::List _mails; // for each rabbit, the list of its letters
    Value _strings;
    Value::List _positions;
    Value::List _skills;
};

// A text as a property list holds it, where a backslash and an "n" stand for a line break.
std::string withLineBreaks(const Value& stored);

// The text of a key, with its placeholders filled if there are arguments: `text("phour_format", coins)`.
template <class... Arguments>
std::string text(std::string_view key, const Arguments&... arguments)
{
    std::string found = TranslateManager::getInstance()->getString(key);
    if constexpr (sizeof...(arguments) > 0)
        return fillPlaceholders(found, {Value(arguments)...});
    return found;
}

// The text of a numbered key: `numberedText("tower_", 3)` is that of "tower_3".
inline std::string numberedText(std::string_view keyPrefix, int number)
{
    return text(std::string(keyPrefix) + std::to_string(number));
}

} // namespace tamro
