/*
 * Writes the game's words as property lists: one file of strings per language, and a file of
 * letters and one of talks for each rabbit and language. The characters are read and their ids
 * checked while the plan is made, but the text files are read only inside the string jobs. All
 * texts pass through textAt, which refuses an entry unless each language has it with the same
 * placeholders, so one bad translation fails the jobs of all languages that use the entry. The
 * jobs share one read-only set of characters.
 */
#include "bake/core/Pictures.h"
#include "bake/core/Toml.h"
#include "bake/steps/Steps.h"

#include <fmt/core.h>

#include <algorithm>
#include <regex>
#include <span>

namespace bake {
namespace {

constexpr std::size_t kLetterCount = 5;
constexpr std::size_t kMaxAnswers = 2;

// An entry of a character's [profile], and the string key that the character's number completes.
struct ProfileField {
    // With the number 7, the prefix rabit_ makes the key rabit_7.
    const char* name;
    const char* keyPrefix;
};

constexpr std::array kRabbitProfile{
    ProfileField{"name", "rabit_"},
    ProfileField{"breed", "rabit_type_"},
    ProfileField{"nature", "rabit_character_"},
    ProfileField{"hobby", "rabit_hobby_"},
};

constexpr std::array kVisitorProfile{
    ProfileField{"name", "friend_"},          ProfileField{"nature", "friend_character_"},
    ProfileField{"hobby", "friend_hobby_"},   ProfileField{"memo", "friend_memo_"},
    ProfileField{"condition", "friend_txt_"},
};

struct Character {
    Path file;
    int number;
    toml::table source;
};

// Those who have a profile; the walker and the sheep go without words.
std::vector<Character> readCharacters(const Path& folder)
{
    std::vector<Character> characters;
    for (const auto& file : listFiles(folder, ".toml")) {
        toml::table source = readToml(file);
        if (!source.contains("profile"))
            continue;
        const auto id = required<std::string>(source, "id");
        // The whole id must be two digits. stoi then drops a leading zero, so the id 07 gives the
        // number 7, which appears in string keys and file names.
        if (!std::regex_match(id, std::regex(R"(\d\d)")))
            throw Fault(file, "a character with a profile needs a two-digit `id`");
        characters.push_back({file, std::stoi(id), std::move(source)});
    }
    return characters;
}

// Sorted, since a translation may mention them in another order.
std::vector<std::string> placeholdersOf(const std::string& text)
{
    // Matches %s, %d and numbered names such as {name_1}. Repeats are kept, so a text that uses %s
    // twice needs it twice in each translation.
    static const std::regex kPlaceholder(R"(%[sd]|\{name_\d+\})");
    std::vector<std::string> found(std::sregex_token_iterator(text.begin(), text.end(), kPlaceholder), {});
    std::ranges::sort(found);
    return found;
}

// The text `name` of `parent` as the game's files hold it. It is refused unless all its translations agree.
std::string textAt(const toml::table& parent, std::string_view name, std::string_view language)
{
    const toml::table& translations = tableAt(parent, name);
    const std::string text = translations[language].value_or("");
    for (const std::string_view other : kLanguages) {
        if (translations[other].value_or(std::string()).empty())
            throw faultAt(translations, fmt::format("`{}` has no `{}` text", name, other));
    }
    // Runs after the check for empty texts, so that a missing translation is reported as such and
    // not as a difference in placeholders.
    for (const std::string_view other : kLanguages) {
        if (placeholdersOf(translations[other].value_or("")) != placeholdersOf(text))
            throw faultAt(translations, fmt::format("the placeholders of `{}` differ between languages", name));
    }
    // A line break becomes two characters, a backslash and an n, so each text stays on one line in
    // the file.
    return replaceAll(text, "\n", "\\n");
}

class StringTable {
public:
    explicit StringTable(std::string language) : _language(std::move(language)) {}

    void addTexts(const toml::table& texts)
    {
        // Here the key in the table is also the key in the strings file.
        for (const auto& [key, translations] : texts)
            add(key.str(), texts, key.str());
    }

    void addProfiles(const std::vector<Character>& characters, std::span<const ProfileField> fields)
    {
        for (const auto& character : characters) {
            for (const auto& [name, keyPrefix] : fields)
                add(keyPrefix + std::to_string(character.number), tableAt(character.source, "profile"), name);
        }
    }

    const toml::table& strings() const { return _strings; }

private:
    void add(std::string_view key, const toml::table& parent, std::string_view name)
    {
        // insert leaves an existing key as it is and returns false, so a key used twice, even in
        // two files or in a profile and a file, is a fault and not an overwrite.
        if (!_strings.insert(key, textAt(parent, name, _language)).second)
            throw faultAt(tableAt(parent, name), fmt::format("the key `{}` is defined twice", key));
    }

    std::string _language;
    toml::table _strings;
};

toml::array lettersOf(const toml::table& rabbit, std::string_view language)
{
    const toml::table& letters = tableAt(rabbit, "letters");
    if (letters.size() != kLetterCount)
        throw faultAt(letters, fmt::format("a rabbit writes {} letters", kLetterCount));
    toml::array texts;
    // With the size checked above, finding 1 to 5 proves that there are no other keys.
    for (std::size_t number = 1; number <= kLetterCount; ++number)
        texts.push_back(textAt(letters, std::to_string(number), language));
    return texts;
}

toml::table speechAt(const toml::table& talk, std::string_view name, std::string_view language)
{
    toml::table speech{{"text", textAt(talk, name, language)}};
    // The clip stands beside the translations in the same table and is optional; textAt ignores
    // it.
    if (const auto clip = talk[name]["clip"].value<std::string>())
        speech.insert("anim", *clip);
    return speech;
}

// Every entry but the line is an answer, named after its picture. Their buttons stand in the order of writing.
std::vector<std::string> answersOf(const toml::table& talk)
{
    std::vector<std::string> answers;
    for (const auto& [name, speech] : talk) {
        if (name != "line")
            answers.emplace_back(name.str());
    }
    if (answers.size() > kMaxAnswers)
        throw faultAt(talk, fmt::format("a talk has at most {} answers", kMaxAnswers));
    // toml++ sorts a table by name, so the order of writing must be taken from the line numbers.
    // Each answer therefore needs a line of its own.
    std::ranges::sort(answers, std::less(), [&](const auto& name) { return talk.get(name)->source().begin.line; });
    return answers;
}

toml::array talkFrom(const toml::table& talk, std::string_view language)
{
    toml::array speeches;
    speeches.push_back(speechAt(talk, "line", language));
    for (const auto& name : answersOf(talk)) {
        // The line comes first in the array and the answers follow; an answer named yes gets the
        // picture answer_yes.png.
        toml::table answer = speechAt(talk, name, language);
        answer.insert("png", "answer_" + name + ".png");
        speeches.push_back(std::move(answer));
    }
    return speeches;
}

toml::array talksOf(const toml::table& rabbit, std::string_view language)
{
    // False also for an empty array or one with other values in it, so the casts below cannot give
    // null.
    if (!rabbit["talk"].is_array_of_tables())
        throw faultAt(rabbit, "a rabbit needs at least one [[talk]]");
    toml::array talks;
    for (const auto& talk : *rabbit["talk"].as_array())
        talks.push_back(talkFrom(*talk.as_table(), language));
    return talks;
}

// Shared by the jobs rather than copied, because a copy of a TOML table forgets the lines that faults name.
struct Words {
    std::vector<Path> textFiles;
    std::vector<Character> rabbits;
    std::vector<Character> visitors;
};

void addStringJob(Plan& plan, const std::shared_ptr<const Words>& words, const std::string& language)
{
    std::vector<Path> inputs = words->textFiles;
    std::ranges::transform(words->rabbits, std::back_inserter(inputs), &Character::file);
    std::ranges::transform(words->visitors, std::back_inserter(inputs), &Character::file);
    const std::string name = fmt::format("plists/strings_{}.plist", language);
    const Path output = plan.resources / name;
    // The job runs after this function has returned, so it keeps words alive through its own copy
    // of the pointer.
    plan.add({name, inputs, {output}, [=] {
                  StringTable table(language);
                  table.addProfiles(words->rabbits, kRabbitProfile);
                  table.addProfiles(words->visitors, kVisitorProfile);
                  for (const auto& file : words->textFiles)
                      table.addTexts(readToml(file));
                  writePlist(output, table.strings());
              }});
}

void addContactJob(Plan& plan, const std::shared_ptr<const Character>& rabbit, const std::string& language)
{
    const Path letters = plan.resources / fmt::format("contact/_mail_{}_{}.plist", rabbit->number, language);
    const Path talks = plan.resources / fmt::format("contact/_contact_{}_{}.plist", rabbit->number, language);
    const std::string name = fmt::format("letters and talks of {} ({})", rabbit->file.stem().string(), language);
    plan.add({name, {rabbit->file}, {letters, talks}, [=] {
                  writePlist(letters, lettersOf(rabbit->source, language));
                  writePlist(talks, talksOf(rabbit->source, language));
              }});
}

} // namespace

void addWordJobs(Plan& plan)
{
    const auto words = std::make_shared<const Words>(Words{listFiles(plan.assets / "text", ".toml"),
                                                           readCharacters(plan.assets / "cast/rabbits"),
                                                           readCharacters(plan.assets / "cast/visitors")});
    for (const std::string language : kLanguages) {
        addStringJob(plan, words, language);
        // The pointer made here aims at one rabbit but shares the ownership of words, so the whole
        // set lives as long as a job needs it and the rabbit's table is not copied.
        for (const auto& rabbit : words->rabbits)
            addContactJob(plan, {words, &rabbit}, language);
    }
}

} // namespace bake
