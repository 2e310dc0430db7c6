/*
 * Checks the property list reader and writer, then the settings file built on them. Values must
 * survive being written and read again, and malformed text must give null, while readableEntries()
 * still recovers the whole values from a damaged file. The settings tests rely on a Settings
 * object reading the file when it is made and writing its changes when it is flushed or destroyed,
 * so their scopes decide when the disk is touched.
 */
#include "engine/core/Plist.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "tests/support/Mutator.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Syncs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds the awkward cases: a comment between key and value, entities, a string of one space that
// must be kept, an integer beyond 32 bits, an array holding nothing but a space, and an empty
// string.
constexpr std::string_view kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist>
<plist version="1.0"><dict>
    <key>name</key> <!-- a note --> <string>兔 &amp; &lt;hare&gt;</string>
    <key>blank</key><string> </string>
    <key>count</key><integer>-5000000000</integer>
    <key>speed</key><real>1.5</real>
    <key>list</key><array><true/><false/><array> </array><dict><key>inner</key><string/></dict></array>
</dict></plist>)";

// The tags are balanced, so depth is the one thing a reader can object to.
std::string nested(int depth)
{
    std::string opening;
    std::string closing;
    for (int level = 0; level < depth; ++level) {
        opening += "<array>";
        closing += "</array>";
    }
    return "<plist>" + opening + closing + "</plist>";
}

struct PropertyList : testing::Test, test::Sandbox {
    Files files{folder.path(), folder.path()};
};

TEST_F(PropertyList, ReadsEveryKindOfValueAndWhatItWrites)
{
    // The second round reads what formatPlist() made of the first, so both must give the same
    // values.
    for (const Value& root : {parsePlist(kSample), parsePlist(formatPlist(parsePlist(kSample)))}) {
        EXPECT_EQ(root["name"].asString(), "兔 & <hare>");
        EXPECT_EQ(root["blank"].asString(), " ");
        EXPECT_EQ(root["count"].asInt64(), -5'000'000'000);
        EXPECT_EQ(root["speed"].asDouble(), 1.5);
        const Value::List& list = root["list"].asList();
        ASSERT_EQ(list.size(), 4U);
        EXPECT_TRUE(list[0].asBool());
        EXPECT_FALSE(list[1].asBool());
        EXPECT_TRUE(list[2].is<Value::List>());
        EXPECT_TRUE(list[3]["inner"].is<std::string>());
    }
}

TEST_F(PropertyList, TextsComeBackWithTheirLineEnds)
{
    // XML readers turn "\r\n" and "\r" into "\n", so a carriage return written as it is would be
    // lost. Each text serves as key and value, because both must survive.
    for (const std::string text : {"a\rb", "two\r\nlines\n", "\r", " \t "}) {
        const Value back = parsePlist(formatPlist(Value::Dictionary{{text, text}}));
        EXPECT_EQ(back[text].asString(), text);
    }
}

TEST_F(PropertyList, MalformedTextGivesNull)
{
    // The last text is well formed but nested 100,000 deep, which must be refused and not exhaust
    // the stack. A depth of 20 is still read.
    const std::string texts[] = {"",
                                 "plain text",
                                 "<dict/>",
                                 "<plist/>",
                                 "<plist><array><string>cut off",
                                 "<plist><array><colour/></array></plist>",
                                 "<plist><dict><key>alone</key></dict></plist>",
                                 nested(100'000)};
    for (const std::string& text : texts)
        EXPECT_TRUE(parsePlist(text).isNull()) << text.substr(0, 60);
    EXPECT_FALSE(parsePlist(nested(20)).isNull());
}

TEST_F(PropertyList, WhatIsReadableOfDamagedTextIsEveryWholeValueAfterAKey)
{
    const std::string whole = formatPlist(Value::Dictionary{
        {"keybgm", 2}, {"rabit_name_3", "Mochi & <Hop>"}, {"free", true}, {"speed", 1.5}, {"blank", ""}});
    const std::string start = "<plist><dict><key>keybgm</key><integer>2</integer><key>rabit_name_3</key>";
    // A value counts once it is complete and readable: the string cut off at "</str" and the one
    // with broken bytes are dropped, while the entries around them stay. An unknown tag costs its
    // own key alone, a key that is never closed gives way to the next, and arrays are not
    // recovered. The literal is split after \xFF because the "c" of "chi" would be read as another
    // hex digit.
    const std::pair<std::string, Value::Dictionary> cases[] = {
        {whole.substr(0, whole.size() - 10), parsePlist(whole).asDictionary()},
        {start + "<string>Mochi</str", {{"keybgm", 2}}},
        {start + "\xFF\xFE<string>Mo\xFF"
                 "chi</string><key>x</key><true/>",
         {{"keybgm", 2}, {"x", true}}},
        {"junk<key>a</key> <string>1</string>junk<key>b</key><colour/><key>c</key><false/>",
         {{"a", "1"}, {"c", false}}},
        {"<key>a<key>b</key><integer>7</integer><key>list</key><array><string>x</string></array>", {{"b", 7}}},
        {"just some text", {}},
    };
    for (const auto& [text, readable] : cases) {
        const Value::Dictionary read = readableEntries(text);
        // Compared as written text, so that a value of the wrong type shows as well.
        EXPECT_EQ(formatPlist(read), formatPlist(readable)) << text;
    }
}

TEST_F(PropertyList, AMissingOrMalformedResourceIsReportedByName)
{
    ASSERT_TRUE(writeFileAtomically(folder.path() / "bad.plist", "<plist>"));
    EXPECT_TRUE(loadPlist("bad.plist").isNull());
    EXPECT_TRUE(loadPlist("absent.plist").isNull());
    EXPECT_EQ(log.take("bad.plist is malformed"), 1U);
    EXPECT_EQ(log.take("absent.plist is missing"), 1U);
}

TEST_F(PropertyList, WhateverIsReadFromDamagedTextCanBeWrittenAndReadAgain)
{
    test::Mutator mutator(kSample);
    int accepted = 0;
    for (int round = 0; round < 20'000; ++round) {
        const std::string text = mutator.next();
        if (const Value root = parsePlist(text); !root.isNull()) {
            ++accepted;
            ASSERT_EQ(parsePlist(formatPlist(root)).asDictionary().size(), root.asDictionary().size()) << text;
        }
    }
    // Without one accepted text the loop would have checked nothing.
    EXPECT_GT(accepted, 0);
}

struct SettingsFile : PropertyList {
    fs::path path = folder.path() / Settings::kFileName;
};

TEST_F(SettingsFile, ValuesOutlastTheRunAndAbsentOnesFallBack)
{
    {
        Settings settings;
        settings.set("level", 0);
        settings.set("free", true);
        settings.set("name", " <小兔> ");
        // Setting a value does not write. The file appears when the object goes at the end of this
        // block.
        EXPECT_FALSE(fs::exists(path));
    }
    const Settings settings;
    // A stored 0 is a value and must not give way to the fallback of 3.
    EXPECT_EQ(settings.getInt("level", 3), 0);
    EXPECT_TRUE(settings.getBool("free"));
    EXPECT_EQ(settings.getString("name"), " <小兔> ");
    EXPECT_EQ(settings.getInt("other", 3), 3);
    EXPECT_EQ(settings.getString("other"), "");
}

TEST_F(SettingsFile, AFailedFlushKeepsTheOldFileAndIsRetried)
{
    Settings settings;
    settings.set("level", 1);
    EXPECT_TRUE(settings.flush());
    {
        const test::FailingDrafts full(ENOSPC);
        settings.set("level", 2);
        EXPECT_FALSE(settings.flush());
        EXPECT_EQ(settings.lastFailure(), std::errc::no_space_on_device);
    }
    // Read from the disk, since the object in memory already holds 2.
    EXPECT_EQ(loadPlist(Settings::kFileName)["level"].asInt(), 1);
    EXPECT_FALSE(fs::exists(path.string() + ".new"));
    // Nothing is set anew here: the failed flush must leave the change marked as unsaved, or this
    // one would have nothing to write.
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(loadPlist(Settings::kFileName)["level"].asInt(), 2);
}

// Whatever stands at the draft's name, a link to another file of the player's included, is neither followed nor
// written.
TEST_F(SettingsFile, AFlushNeverWritesIntoWhatStandsAtItsDraftsName)
{
    const fs::path draft = path.string() + ".new";
    const fs::path letter = folder.path() / "letter.txt";
    const std::pair<const char*, std::function<void()>> obstacles[] = {
        {"a file", [&] { std::ofstream(draft) << "mine"; }},
        {"a folder", [&] { fs::create_directory(draft); }},
        {"a link to a file", [&] { fs::create_symlink(letter, draft); }},
    };
    Settings settings;
    for (int level = 0; const auto& [name, obstruct] : obstacles) {
        SCOPED_TRACE(name);
        std::ofstream(letter) << "mine";
        obstruct();
        // symlink_status() looks at the link itself. Following it would report the letter's type
        // and hide a link that had been replaced.
        const auto standing = fs::symlink_status(draft).type();
        // A new level each time gives the flush a change to write.
        settings.set("level", ++level);
        EXPECT_TRUE(settings.flush());
        EXPECT_EQ(loadPlist(Settings::kFileName)["level"].asInt(), level);
        EXPECT_EQ(fs::symlink_status(draft).type(), standing);
        EXPECT_EQ(readFile(letter), "mine");
        if (fs::is_regular_file(fs::symlink_status(draft))) {
            EXPECT_EQ(readFile(draft), "mine");
        }
        // Clears the name for the next obstacle. For a link this removes the link and leaves the
        // letter.
        fs::remove_all(draft);
    }
}

TEST_F(SettingsFile, ADamagedFileIsKeptAsideAndWhatCanBeReadIsCarriedOver)
{
    const std::string damaged = "<plist><dict><key>keyse</key><integer>1</integer><key>rabit_name_3</key>"
                                "<string>Mochi</string><key>rabit_name_4</key><string>Da";
    // The second round finds the first copy in place and must take the next number, not overwrite
    // it.
    for (int number = 1; number <= 2; ++number) {
        ASSERT_TRUE(writeFileAtomically(path, damaged));
        {
            const Settings settings;
            EXPECT_EQ(settings.keptAside(), path.string() + ".unreadable-" + std::to_string(number));
            EXPECT_EQ(readFile(settings.keptAside()), damaged);
            // The damaged file has been moved away, and the recovered values are written when this
            // object goes.
            EXPECT_FALSE(fs::exists(path));
        }
        EXPECT_EQ(log.take("settings.plist is malformed; it is kept as"), 1U);
        // Reads the file written by the object above, so it is whole again and nothing is set
        // aside. The name cut off at "Da" is gone, and the entries before it are kept.
        const Settings settings;
        EXPECT_EQ(settings.getInt("keyse", 3), 1);
        EXPECT_EQ(settings.getString("rabit_name_3"), "Mochi");
        EXPECT_EQ(settings.getString("rabit_name_4"), "");
        EXPECT_TRUE(settings.keptAside().empty());
    }

    // An empty file holds nothing to keep.
    ASSERT_TRUE(writeFileAtomically(path, ""));
    EXPECT_TRUE(Settings().keptAside().empty());
    EXPECT_FALSE(fs::exists(path.string() + ".unreadable-3"));
}

TEST_F(SettingsFile, ADamagedFileIsReportedAndTheStoreStillWorks)
{
    test::Mutator mutator(kSample);
    for (int round = 0; round < 200; ++round) {
        const std::string text = mutator.next();
        ASSERT_TRUE(writeFileAtomically(path, text));
        // The temporary object reads the damaged file, takes the value and writes it back, all
        // within this statement.
        Settings().set("count", round);
        // A mutation can leave the text readable, in which case no report is due.
        EXPECT_EQ(log.take("settings.plist is malformed"), parsePlist(text).is<Value::Dictionary>() ? 0U : 1U);
        ASSERT_EQ(Settings().getInt("count", -1), round) << text;
    }
}

} // namespace
