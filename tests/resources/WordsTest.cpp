/*
 * Checks the game's texts in both languages: that keys and placeholders agree, that the font has
 * every character, that lines fit their places, and that talks name existing clips and pictures.
 * Strings, letters and talks are loaded from property lists into one flat map, which most tests
 * walk through. Texts must pass through the step that fills in breaks and names before they are
 * measured or checked for glyphs.
 */
#include "engine/core/Files.h"
#include "engine/core/Plist.h"
#include "engine/text/Font.h"
#include "tests/support/Sandbox.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

namespace {

using namespace engine;
using namespace testing;
using engine::Value;

constexpr int kRabbits = 40;
constexpr int kVisitors = 12;
constexpr int kTowers = 12;
constexpr std::array kLanguages{"en", "ja"};

// Texts by string key, or as "letter_<rabbit>_<letter>" and "talk_<rabbit>_<talk>_<speech>".
using Texts = std::map<std::string, std::string>;

// A multiset lets a translation reorder its placeholders but not drop or double one: "%s %d"
// equals "%d %s", while "%s" differs from "%s %s".
std::multiset<std::string> placeholdersOf(const std::string& text)
{
    // The closing brace is optional, so an unclosed "{name_3" is caught too.
    static const std::regex kPlaceholder(R"(%[a-z]|\{[^}]*\}?)");
    return {std::sregex_token_iterator(text.begin(), text.end(), kPlaceholder), {}};
}

Value talksOf(int rabbit, std::string_view language)
{
    return loadPlist(fmt::format("contact/_contact_{}_{}.plist", rabbit, language));
}

void addContactTexts(Texts& texts, int rabbit, std::string_view language)
{
    const Value letters = loadPlist(fmt::format("contact/_mail_{}_{}.plist", rabbit, language));
    for (int letter = 0; const Value& text : letters.asList())
        texts[fmt::format("letter_{}_{}", rabbit, letter++)] = text.asString();
    const Value talks = talksOf(rabbit, language);
    // The talk's number goes up only after its speeches, whose keys all use it, while the speech
    // number starts again at 0 in each talk. The first speech of rabbit 5's third talk becomes
    // "talk_5_2_0".
    for (int talk = 0; const Value& speeches : talks.asList()) {
        for (int speech = 0; const Value& said : speeches.asList())
            texts[fmt::format("talk_{}_{}_{}", rabbit, talk, speech++)] = said["text"].asString();
        ++talk;
    }
}

Texts textsOf(std::string_view language)
{
    Texts texts;
    const Value strings = loadPlist(fmt::format("plists/strings_{}.plist", language));
    for (const auto& [key, text] : strings.asDictionary())
        texts[key] = text.asString();
    // Contact texts are added last, so one would replace a plain string of the same key.
    for (int rabbit = 0; rabbit < kRabbits; ++rabbit)
        addContactTexts(texts, rabbit, language);
    return texts;
}

// With its line breaks, and with the rabbits' own names.
std::string asShown(const std::string& text, const Texts& texts)
{
    // Matches a backslash followed by the letter n, two characters in the text, not a real line
    // break.
    static const std::regex kBreak(R"(\\n)");
    static const std::regex kName(R"(\{name_(\d+)\})");
    std::string shown = std::regex_replace(text, kBreak, "\n");
    // Replaces one name per round and searches again, so "{name_3}" becomes the text of "rabit_3".
    // The match points into the old string, so the new one is built in full before it is assigned.
    // An unknown number makes at() throw.
    for (std::smatch name; std::regex_search(shown, name, kName);)
        shown = name.prefix().str() + texts.at("rabit_" + name.str(1)) + name.suffix().str();
    return shown;
}

class Words : public Test {
protected:
    long linesOf(const std::string& text, float fontSize, float width)
    {
        const auto advanceOf = [&](char32_t code) { return font.advance(code) * fontSize; };
        // With a line height of 1, the height of the layout is its number of lines.
        return std::lround(layOut(text, {.lineHeight = 1, .lineWidth = width}, advanceOf).size.height);
    }

    test::Sandbox sandbox;
    Files files{test::resourceFolder(), sandbox.folder.path()};
    FontCache fonts;
    // Refers to a font from the cache, so the cache must be declared before it.
    Font& font = fonts.trueType("");
};

TEST_F(Words, BothLanguagesHaveTheSameKeysAndPlaceholders)
{
    const Texts english = textsOf("en");
    const Texts chinese = textsOf("ja");
    // Equal sizes, together with every English key being found below, prove that the key sets are
    // the same; the loop alone would miss extra keys in the other language.
    EXPECT_EQ(english.size(), chinese.size());
    for (const auto& [key, text] : english) {
        ASSERT_TRUE(chinese.contains(key)) << key;
        EXPECT_EQ(placeholdersOf(text), placeholdersOf(chinese.at(key))) << key;
    }
}

TEST_F(Words, EveryNumberedKeyIsThere)
{
    // Each pattern is tried with 0 up to its count less one. Letters are numbered without gaps, so
    // "letter_{}_4" asks for at least five per rabbit, and "talk_{}_2_0" for at least three talks.
    const std::pair<const char*, int> families[] = {
        {"rabit_{}", kRabbits},
        {"rabit_type_{}", kRabbits},
        {"rabit_character_{}", kRabbits},
        {"rabit_hobby_{}", kRabbits},
        {"letter_{}_4", kRabbits},
        {"talk_{}_2_0", kRabbits},
        {"friend_{}", kVisitors},
        {"friend_memo_{}", kVisitors},
        {"friend_character_{}", kVisitors},
        {"friend_hobby_{}", kVisitors},
        {"friend_txt_{}", kVisitors},
        {"tower_{}", kTowers},
        {"mission_{}", 14},
        {"daily_mission_{}", 7},
        {"trophie_title_{}", 12},
        {"daily_mission_title_{}", 6},
        {"daily_mission_detail_{}", 6},
        {"player_title_{}", 14},
        {"special_txt_{}", 3},
        {"news_txt_{}", 3},
        {"volume_{}", 3},
        {"called_{}", 2},
    };
    // Not const, as the lookup below adds an empty text for a missing key, so missing and empty
    // texts fail alike.
    Texts texts = textsOf("en");
    for (const auto& [pattern, count] : families) {
        for (int number = 0; number < count; ++number) {
            const std::string key = fmt::format(fmt::runtime(pattern), number);
            EXPECT_NE(texts[key], "") << key;
        }
    }
}

TEST_F(Words, PlaceholdersAreThoseThatTheScreensFill)
{
    // Only English is checked here; the comparison of both languages carries the result over to
    // the other.
    const Texts filled{
        {"r_max", "%s"},         {"pet_joy", "%s"},      {"spawn_friend", "%s"}, {"remaining", "%s"},
        {"edit_name_txt", "%s"}, {"phour_format", "%s"}, {"bonus_txt", "%d"},    {"news_txt", "%d"},
        {"coinperh_txt", "%d"},  {"stock_txt", "%d"},
    };
    const Texts texts = textsOf("en");
    for (const auto& [key, placeholder] : filled)
        EXPECT_THAT(placeholdersOf(texts.at(key)), ElementsAre(placeholder)) << key;
    for (const auto& [key, text] : texts) {
        if (!filled.contains(key)) {
            // Letters may hold names, which are filled in first. In any other text a name
            // placeholder counts as a failure.
            EXPECT_THAT(placeholdersOf(key.starts_with("letter_") ? asShown(text, texts) : text), IsEmpty()) << key;
        }
    }
}

TEST_F(Words, EveryCharacterHasAGlyph)
{
    for (const char* language : kLanguages) {
        const Texts texts = textsOf(language);
        // Comparing with an empty string, rather than asking whether it is empty, makes a failure
        // print the missing characters.
        for (const auto& [key, text] : texts)
            EXPECT_EQ(font.missingFrom(asShown(text, texts)), U"") << language << ' ' << key;
    }
}

TEST_F(Words, TextsFitTheirPlaces)
{
    struct Place {
        const char* keys;
        float fontSize;
        float width;
        long lines;
    };
    const Place places[] = {
        {R"(letter_.*)", 16, 320, 2},
        {R"(talk_.*|(inter|movie)_txt\d?)", 20, 250, 3},
        {R"((rabit|friend)_\d+)", 12, 60, 1},
        {R"(rabit_(type|character|hobby)_\d+)", 14, 122, 1},
        {R"(friend_(type|character|hobby)_\d+)", 14, 130, 1},
        {R"(friend_memo_\d+)", 14, 130, 4},
        {R"(friend_txt_\d+)", 20, 350, 2},
        {R"(tower_\d+)", 14, 100, 1},
        {R"((daily_)?mission_\d+)", 20, 200, 2},
        {R"((special|news)_txt_\d)", 20, 250, 4},
        {R"(help_\d)", 20, 400, 9},
        {R"(tutorial_txt_(3|7|13|15))", 20, 350, 3},
        {R"(tutorial_txt_(2|6|9|17.*|18|2\d))", 20, 300, 3},
    };
    for (const char* language : kLanguages) {
        const Texts texts = textsOf(language);
        for (const auto& [keys, fontSize, width, lines] : places) {
            const std::regex pattern(keys);
            long longest = 0;
            for (const auto& [key, text] : texts) {
                // The whole key must match: "(daily_)?mission_\d+" takes "daily_mission_3" but not
                // "daily_mission_title_3".
                if (!std::regex_match(key, pattern))
                    continue;
                const long needed = linesOf(asShown(text, texts), fontSize, width);
                EXPECT_LE(needed, lines) << key << ": " << text;
                longest = std::max(longest, needed);
            }
            // Catches a pattern that no longer matches any key and would otherwise pass unnoticed.
            EXPECT_GT(longest, 0) << "no text matches " << keys;
        }
    }
}

std::set<std::string> framesOfSheets()
{
    std::set<std::string> frames;
    for (int number = 0; number <= 5; ++number) {
        const Value sheet = loadPlist(fmt::format("images/main{}.plist", number));
        for (const auto& [name, place] : sheet["frames"].asDictionary())
            frames.insert(name);
    }
    return frames;
}

TEST_F(Words, TalksNameRealClipsAndPictures)
{
    const std::array clips{"idle_0", "idle_1", "idle_2", "idle_3", "walk_0", "walk_1", "walk_2", "lose_0", "tap_0"};
    const std::set<std::string> frames = framesOfSheets();
    for (const char* language : kLanguages) {
        for (int rabbit = 0; rabbit < kRabbits; ++rabbit) {
            const Value talks = talksOf(rabbit, language);
            for (const Value& talk : talks.asList()) {
                // The exchange yields the old flag and then sets it, so the first speech of a talk
                // must name no picture from the sheets and each later one must: false, true, true
                // for three speeches.
                for (bool isAnswer = false; const Value& speech : talk.asList()) {
                    SCOPED_TRACE(speech["text"].asString());
                    EXPECT_THAT(speech["anim"].asString(), AnyOf(IsEmpty(), AnyOfArray(clips)));
                    EXPECT_EQ(frames.contains(speech["png"].asString()), std::exchange(isAnswer, true));
                }
            }
        }
    }
}

} // namespace
