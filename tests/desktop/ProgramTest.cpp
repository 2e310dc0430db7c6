/*
 * Starts the built game as a separate process, mostly on a virtual X screen, and judges it from
 * outside: by its exit code, its output, the windows on the screen, the pixels drawn and the save
 * left on disk. A typical test writes a save, starts the game, waits for a line of output that
 * shows how far it has come, does something to it, and ends it before reading the save. Waiting
 * for that line first matters, because input or damage that comes too early would test the loading
 * instead. The tests share no folder: the sandbox gives each its own.
 */
#include "state/SaveStore.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Waiting.h"
#include "tests/towns/SparseSave.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace tamro;
using test::Process;
using test::ShippedGame;
using testing::HasSubstr;
using testing::Not;
using Words = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// In these lists a bare name stands for a variable that the program is to run without, while
// NAME=value gives it one.
const Words kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
const Words kChinese{"LANG=zh_CN.UTF-8", "LC_ALL", "LC_MESSAGES"};
const Words kHomeless{"HOME", "XDG_DATA_HOME"};

// Takes the left list by value, so constants such as kNoDisplay stay as they are. The additions
// come last, which matters where they name a variable that the first list may hold too, such as
// DISPLAY.
Words operator+(Words some, const Words& more)
{
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

// The town's first frame saves, and from then on it takes input.
constexpr const char* kTownSaved = "save:";
// A tap that lands here raises the saved _totalTapNum by one, which is how the tests count what
// play was kept.
constexpr Vec2 kTapButton{384, 204};

struct Program : testing::Test, test::Sandbox {
    const std::string program = ShippedGame::program();
    // Only a path: nothing is made here, so a test can check that a refused start has not made the
    // folder either.
    const fs::path data = folder.path() / "data";

    // The desktop's dialogue tool, which SDL asks where its own box fails, as on a desktop of Wayland alone. This one
    // shows its title on the test's screen. Gives the search path that finds it.
    std::string dialogueTool() const
    {
        const fs::path tools = folder.path() / "tools";
        fs::create_directories(tools);
        // The script drops arguments until --title is the first, so that "$2" is the title itself.
        // BOX_DISPLAY lets the box reach the test's screen when the game has no DISPLAY of its
        // own. With exec, xmessage takes the shell's place and process id, so ending the tool ends
        // the box. The temporary stream closes at the end of the statement, which completes the
        // file before anything runs it.
        std::ofstream(tools / "zenity") << "#!/bin/sh\n"
                                           "while [ $# -gt 0 ] && [ \"$1\" != --title ]; do shift; done\n"
                                           "DISPLAY=${BOX_DISPLAY:-$DISPLAY} exec xmessage -title \"$2\" \"$2\"\n";
        // A file written by a stream is not executable, and the search along PATH would pass it
        // over.
        fs::permissions(tools / "zenity", fs::perms::owner_all);
        // The folder goes first, so that this zenity is found ahead of an installed one.
        return "PATH=" + tools.string() + ':' + std::getenv("PATH");
    }

    // A town past its tutorial, with a level, coins and gold of its own.
    static void writeKnownTown(const fs::path& folder)
    {
        // The sparse save has to come first: an UPDATE changes only rows that are there, and would
        // pass without a word if a key were missing. The connection closes on return, so the game
        // does not meet a lock of the test's own.
        test::writeSparseSave(folder);
        sql::Connection db(folder / "data.sqlite", SaveStore::password());
        sql::Statement(db, "UPDATE params SET value = '7' WHERE key = '_currentLv'").run({});
        sql::Statement(db, "UPDATE params SET value = '123456' WHERE key = '_coin'").run({});
        sql::Statement(db, "UPDATE params SET value = '89' WHERE key = '_gold'").run({});
    }

    // The same, after that many taps, with the settings beside it in a folder that the game made or took.
    static void expectKnownTown(const fs::path& folder, int taps, bool withSettings = true)
    {
        // Level, coins and gold come only from writeKnownTown, and the taps only from play, so the
        // four together show that neither the old town nor the new progress was lost.
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"_currentLv", "7"},
                                         {"_coin", "123456"},
                                         {"_gold", "89"},
                                         {"_totalTapNum", std::to_string(taps)}})
            EXPECT_EQ(test::savedValue(folder, key), value) << key;
        EXPECT_EQ(fs::exists(folder / "settings.plist"), withSettings);
    }

    static void expectRefusal(const Words& command, const Words& environment, const std::string& reason)
    {
        // MatchesRegex has to match the whole output, so a second line, or a line without the
        // "tamro: " prefix, fails. The reason is pasted into the pattern as it is, and therefore
        // must be free of characters that mean something in a regular expression. For "--size" the
        // pattern is "tamro: [^\n]*--size[^\n]*\n".
        Process process(command, environment);
        EXPECT_EQ(process.wait(), 1) << reason;
        EXPECT_THAT(process.output(), testing::MatchesRegex("tamro: [^\n]*" + reason + "[^\n]*\n"));
    }

    // The same, and the box that names the reason in its title shows, and waits for the player. Gives its X id, or
    // nothing.
    static std::string awaitBox(Process& process, const test::VirtualScreen& screen, const std::string& reason,
                                const std::string& title)
    {
        // The checks here are EXPECT and not ASSERT, since a fatal assertion can only be used in a
        // function that returns void. Callers have to test the id for emptiness themselves.
        std::string box;
        // The wait also stops when the process has ended, so a game that dies without a box fails
        // at once, with its output, and not after the whole timeout.
        EXPECT_TRUE(test::eventually([&] {
            for (const auto& [id, name] : screen.windows()) {
                // Part of a title is enough, so a caller may pass just "Tamro can't start" where
                // the rest of the wording does not matter.
                if (name.find(title) != std::string::npos)
                    box = id;
            }
            return !box.empty() || !process.isRunning();
        }));
        EXPECT_FALSE(box.empty()) << "no box says " << title << " for\n" << process.output();
        EXPECT_THAT(process.output(), testing::MatchesRegex("tamro: [^\n]*" + reason + "[^\n]*\n"));
        EXPECT_TRUE(process.isRunning()) << "the box waits for the player";
        return box;
    }

    // A player reads the box, and closes it.
    static void expectRefusalInABox(const Words& command, const test::VirtualScreen& screen, const std::string& reason,
                                    const std::string& title, const Words& environment = {})
    {
        Process process(command, screen.environment() + environment);
        const std::string box = awaitBox(process, screen, reason, title);
        // This returns from the helper only. The test that called it goes on with its next case,
        // already marked as failed.
        ASSERT_FALSE(box.empty());
        // The key goes to whatever window has the focus, so xdotool waits with --sync until the
        // box has it before Return is sent.
        screen.xdotool({"windowfocus", "--sync", box, "key", "Return"});
        EXPECT_EQ(process.wait(), 1) << reason;
    }
};

TEST_F(Program, HelpAndVersionNeedNoDisplay)
{
    for (const auto& [option, text] : {std::pair{"--help", "--data-dir DIR"}, {"--version", "Tamro 1."}}) {
        Process process({program, option}, kNoDisplay);
        EXPECT_EQ(process.wait(), 0);
        EXPECT_THAT(process.output(), HasSubstr(text));
    }
}

TEST_F(Program, ABadOptionIsNamedInOneLine)
{
    // Each entry is a whole command line that must fail on its first word: unknown, lacking its
    // value, or with a value of the wrong form. "0x1024" has a width of zero, and 99999999999 does
    // not fit in 32 bits.
    const Words options[] = {{"--fly"},
                             {"stray"},
                             {"--size"},
                             {"--size", "576"},
                             {"--size", "0x1024"},
                             {"--size", "576x1024x2"},
                             {"--size", "99999999999x500"},
                             {"--server", "file:///etc"},
                             {"--server", "http://"}};
    // A copy, because the program's path and a good data folder are put in front of it. {"--size",
    // "576"} is run as the program with --data-dir, the folder, --size and 576, so the bad option
    // is the only thing to complain of.
    for (Words command : options) {
        const std::string name = command.front();
        command.insert(command.begin(), {program, "--data-dir", data});
        expectRefusal(command, kNoDisplay, name);
    }
    expectRefusal({program, "--data-dir", ""}, kNoDisplay, "--data-dir");
    // Although a usable folder was named in each of the runs in the loop, none may have made it
    // before the refusal.
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Program, WhatItLacksIsNamedInOneLineAndInABoxAndNothingIsChanged)
{
    // The executable is copied by itself, without the resources it is shipped with, which is what
    // makes it fail further down.
    const fs::path lonelyCopy = folder.path() / "tamro";
    fs::copy_file(program, lonelyCopy);

    const test::VirtualScreen screen;
    // With no display, or one that cannot be reached, nothing waits for a click. A display that has ended may be
    // taken by another server meanwhile; no server here listens on a port.
    Words unreachable = screen.environment();
    unreachable.emplace_back("DISPLAY=127.0.0.1:99");
    expectRefusal({program, "--data-dir", data}, kNoDisplay, "cannot open the display");
    expectRefusal({program, "--data-dir", data}, unreachable, "cannot open the display");
    // No --data-dir is given, so the place to save has to come from the environment, and both
    // variables for it are gone.
    expectRefusal({program}, kNoDisplay + kHomeless, "there is no home folder to save in");
    for (const Words& nowhere : {kNoDisplay, unreachable})
        expectRefusal({lonelyCopy, "--data-dir", data}, nowhere, "resources are missing");

    // A command line is answered where it was typed.
    expectRefusal({program, "--data-dir", data, "--fly"}, screen.environment(), "--fly");
    // Two things are wrong here, the option and the lack of a home folder, and the option has to
    // be the one reported. expectRefusal presses no key, so a box that waited for the player would
    // keep the process from ending.
    expectRefusal({program, "--fly"}, screen.environment() + kHomeless, "--fly");
    expectRefusalInABox({program}, screen, "there is no home folder to save in",
                        "Tamro can't start: it has no folder to keep your town in", kHomeless);
    expectRefusalInABox({lonelyCopy, "--data-dir", data}, screen, "resources are missing",
                        "Tamro can't start: its files are missing");
    // The data folder named here is a regular file, so no folder can be made or written in its
    // place.
    expectRefusalInABox({program, "--data-dir", lonelyCopy}, screen, "cannot write to the data folder",
                        "Tamro can't start: its data folder can't be written");
    // This server has no font of Han characters, which would come out blank or as other letters.
    expectRefusalInABox({program, "--data-dir", "/proc"}, screen, "cannot write to the data folder",
                        "Tamro can't start: its data folder can't be written", kChinese);
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Program, TheBoxSpeaksTheLocalesChineseWhereItCanDrawIt)
{
    const fs::path lonelyCopy = folder.path() / "tamro";
    fs::copy_file(program, lonelyCopy);
    const fs::path locales = folder.path() / "locales";
    const fs::path latin = folder.path() / "latin";
    const fs::path han = folder.path() / "han";
    for (const fs::path& made : {locales, latin, han})
        fs::create_directories(made);
    const fs::path latinFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
    const fs::path hanFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Checked before the links are made, because a symbolic link to a missing file is created
    // without an error and would only show later as a wrong title.
    for (const fs::path& font : {latinFont, hanFont})
        ASSERT_TRUE(fs::exists(font)) << "a font that the pictures are baked with is missing: " << font;
    // Builds the locale in the sandbox, so that the test does not depend on the machine having it
    // installed. LOCPATH below points the C library to it.
    if (Process({"localedef", "-i", "zh_CN", "-f", "UTF-8", locales / "zh_CN.UTF-8"}, {}).wait() != 0)
        GTEST_SKIP() << "the C library's sources of the locale are missing";
    fs::create_symlink(latinFont, latin / "latin.ttf");
    // The first line of fonts.dir is the number of entries, and has to agree with the lines that
    // follow. Here it is one font, in Latin-1 only, with no Han characters to offer.
    std::ofstream(latin / "fonts.dir") << "1\nlatin.ttf -misc-latin-medium-r-normal--0-0-0-0-p-0-iso8859-1\n";
    fs::create_symlink(hanFont, han / "han.ttc");
    // The same file is listed under two encodings, hence the count of 2 for a single font.
    std::ofstream(han / "fonts.dir") << "2\n"
                                        "han.ttc -misc-han-medium-r-normal--0-0-0-0-p-0-iso10646-1\n"
                                        "han.ttc -misc-han-medium-r-normal--0-0-0-0-p-0-gb2312.1980-0\n";
    // kChinese merely names the locale; with LOCPATH added, the library can load it too. The runs
    // below use one or the other to tell the two cases apart.
    Words chinese = kChinese;
    chinese.push_back("LOCPATH=" + locales.string());

    const test::VirtualScreen screen;
    // The locale alone does not draw it, whatever fonts this machine has, nor does a dialogue tool that the box on an
    // X display does not ask.
    screen.setFonts({latin});
    expectRefusalInABox({lonelyCopy, "--data-dir", data}, screen, "resources are missing",
                        "Tamro can't start: its files are missing", chinese);
    expectRefusalInABox({lonelyCopy, "--data-dir", data}, screen, "resources are missing",
                        "Tamro can't start: its files are missing", chinese + Words{dialogueTool()});
    // From here on the screen has glyphs for Han characters, and the refusal that was in English
    // two runs ago has to come in Chinese.
    screen.setFonts({latin, han});
    expectRefusalInABox({lonelyCopy, "--data-dir", data}, screen, "resources are missing",
                        "Tamro 无法启动：游戏文件不全", chinese);
    // Nor do the fonts alone.
    expectRefusalInABox({program, "--data-dir", lonelyCopy}, screen, "cannot write to the data folder",
                        "Tamro can't start: its data folder can't be written", kChinese);
    // The same failure on the same screen as in the run before, now with the locale to be loaded:
    // only LOCPATH differs, and the title changes its language.
    expectRefusalInABox({program, "--data-dir", lonelyCopy}, screen, "cannot write to the data folder",
                        "Tamro 无法启动：数据文件夹无法写入", chinese);
    expectRefusalInABox({program}, screen, "there is no home folder to save in", "Tamro 无法启动：没有保存小镇的文件夹",
                        chinese + kHomeless);
}

// Before the game has taken the signals for its frame loop, or after, on a server that draws no GL. Nothing is left on
// the screen, and nothing but the game's own line on standard error.
TEST_F(Program, TheGameAndItsBoxEndTogetherHoweverEitherIsEnded)
{
    const std::string withTool = dialogueTool();

    // One way to end the game or its box. It is given the process, the screen and the box's X id,
    // and uses what it needs of them.
    struct Ending {
        std::string name;
        std::function<void(Process& game, const test::VirtualScreen& screen, const std::string& box)> end;
        int exitCode;
        bool ofSdlsBox = false; // and not of a box that another program draws
    };
    // The signal is captured by value, since the function returned here is called long after this
    // one has finished. The same goes for the command below.
    const auto bySignal = [](int signal) {
        return [signal](Process& game, const test::VirtualScreen&, const std::string&) { game.signal(signal); };
    };
    const auto byXdotool = [](const std::string& command) {
        return [command](Process&, const test::VirtualScreen& screen, const std::string& box) {
            screen.xdotool({command, box});
        };
    };
    // SIGKILL cannot be handled, so it shows as 128 + 9 = 137. The other endings give 1, the code
    // of a refused start, because the game had already failed when its box appeared.
    const Ending endings[] = {
        {"SIGKILL", bySignal(SIGKILL), 128 + SIGKILL},
        {"SIGTERM", bySignal(SIGTERM), 1},
        {"SIGINT", bySignal(SIGINT), 1},
        {"SIGHUP", bySignal(SIGHUP), 1},
        {"its window destroyed", byXdotool("windowclose"), 1, true},
        {"its connection cut", byXdotool("windowkill"), 1, true},
    };
    const fs::path lonelyCopy = folder.path() / "tamro";
    fs::copy_file(program, lonelyCopy);
    const test::VirtualScreen screen;
    // A server without GLX lets the complete program get past its resources and fail later, when
    // it needs GL.
    const test::VirtualScreen withoutGl({"-extension", "GLX"});
    // The game sees no X display and a Wayland one that is not there, so it has to turn to the
    // dialogue tool. BOX_DISPLAY is read only by the tool's script, and leads the box to the
    // test's screen.
    const Words waylandAlone{"DISPLAY", "WAYLAND_DISPLAY=wayland-none", "BOX_DISPLAY=" + screen.display()};
    // Holds a reference to its screen, so the screens are declared before the list and outlive it.
    // An empty environment marks a case in which SDL draws the box itself; the loop below goes by
    // that.
    struct Failure {
        const test::VirtualScreen& screen;
        Words command;
        std::string reason;
        std::string title;
        Words environment;
    };
    const Failure failures[] = {
        {screen, {lonelyCopy, "--data-dir", data}, "resources are missing", "Tamro can't start: its files are missing"},
        {withoutGl, {program, "--data-dir", data}, "GLX is not supported", "Tamro can't start"},
        {screen,
         {lonelyCopy, "--data-dir", data},
         "resources are missing",
         "Tamro can't start: its files are missing",
         waylandAlone},
    };
    for (const Failure& failure : failures) {
        for (const Ending& ending : endings) {
            // Destroying the window or cutting its connection would hit xmessage here, not the
            // game. That leaves 6 + 6 + 4 = 16 combinations.
            if (ending.ofSdlsBox && !failure.environment.empty())
                continue;
            SCOPED_TRACE(failure.reason + ", " + ending.name + (failure.environment.empty() ? "" : ", Wayland alone"));
            Process game(failure.command, failure.screen.environment() + Words{withTool} + failure.environment);
            const std::string box = awaitBox(game, failure.screen, failure.reason, failure.title);
            ASSERT_FALSE(box.empty());
            ending.end(game, failure.screen, box);
            EXPECT_EQ(game.wait(), ending.exitCode);
            // awaitBox has checked this already, but the output is matched again after the end,
            // when the way of ending could have added a line.
            EXPECT_THAT(game.output(), testing::MatchesRegex("tamro: [^\n]*" + failure.reason + "[^\n]*\n"));
            // The screens are shared by the rounds, so a box left behind would also be found by
            // the next awaitBox, in place of that round's own.
            EXPECT_TRUE(test::eventually([&] { return failure.screen.windows().empty(); })) << "a box is left";
        }
    }
}

TEST_F(Program, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstIsGoneEvenByForce)
{
    // The first copy is told its folder, while the second finds the same one by default: with
    // XDG_DATA_HOME set to data, it also arrives at data/tamro.
    ShippedGame first(data / "tamro");
    expectRefusalInABox({program}, first.screen, "another copy", "Tamro can't start: it is already running",
                        {"XDG_DATA_HOME=" + data.string()});

    // A killed process cannot tidy up after itself, so the start below succeeds only if nothing
    // that it left on disk counts as a running copy.
    first.stop(SIGKILL);
    EXPECT_EQ(ShippedGame(data / "tamro").stop(), 0);
}

TEST_F(Program, ASignalSavesAndEnds)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        // Written afresh for each signal, so that the second round does not begin with what the
        // first one saved.
        test::writeSparseSave(data);
        ShippedGame game(data);
        const auto before = readFile(data / "data.sqlite");
        EXPECT_EQ(game.stop(signal), 0) << game.process.output();
        // Compared inside EXPECT_TRUE and not with EXPECT_NE, which would print both binary files
        // if it failed.
        EXPECT_TRUE(readFile(data / "data.sqlite") != before) << signal;
    }
}

TEST_F(Program, MinimisingSavesAndASignalStillEnds)
{
    test::writeSparseSave(data);
    ShippedGame game(data);
    const auto before = readFile(data / "data.sqlite");
    game.minimise();
    // Looked at before the game is stopped, because ending saves as well and would hide a minimise
    // that did not.
    EXPECT_TRUE(readFile(data / "data.sqlite") != before);
    EXPECT_EQ(game.stop(), 0) << game.process.output();
}

TEST_F(Program, MalformedFilesAreNamedAndTheTownStillOpensAndSaves)
{
    test::writeSparseSave(data);
    const auto before = readFile(data / "data.sqlite");
    std::ofstream(data / "settings.plist") << "junk";
    // Rebuilds the resource folder in the sandbox with the same relative paths, but with "junk" in
    // every file. Directories are not copied as such; they come into being as parents of the
    // files. A file at a/b.plist under the build folder lands at a/b.plist under the sandbox.
    for (const auto& entry : fs::recursive_directory_iterator(test::resourceFolder())) {
        const fs::path junk = folder.path() / entry.path().lexically_relative(test::buildFolder());
        if (entry.is_regular_file()) {
            fs::create_directories(junk.parent_path());
            std::ofstream(junk) << "junk";
        }
    }
    // The program is put beside the junk so that it takes these resources and not the good ones.
    fs::copy_file(program, folder.path() / "tamro");

    const test::VirtualScreen screen;
    Process game({folder.path() / "tamro", "--data-dir", data}, screen.environment());
    // These names stand for different kinds of resource. Waiting for all of them shows that one
    // bad file does not keep the game from going on to the next.
    for (const char* name : {"settings.plist", "strings_", "main0.plist", "system.ttf", ".atlas", "bgm/main.mp3"})
        ASSERT_TRUE(game.waitForOutput(name)) << name << " is not in\n" << game.output();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << game.output();
    EXPECT_TRUE(readFile(data / "data.sqlite") != before);
}

TEST_F(Program, ALockOnTheSaveIsWaitedForAndOneThatStaysEndsTheGameUnplayedAfterSayingSo)
{
    constexpr Vec2 kAboveTheWindow{384, 980};
    const fs::path save = data / "data.sqlite";
    test::writeSparseSave(data);
    const auto before = readFile(save);
    // The round in which the lock stays goes first. It must leave the save as it was, whereas the
    // other round lets the game write, after which the bytes in before would no longer match.
    for (const bool released : {false, true}) {
        // Held in an optional so that the lock can be dropped in the middle of a round: reset()
        // closes the connection, and with it the open transaction.
        std::optional<sql::Connection> other(std::in_place, save, SaveStore::password());
        other->execute("BEGIN EXCLUSIVE");
        ShippedGame game(data);
        ASSERT_TRUE(game.process.waitForOutput("is locked by another program"));
        if (released) {
            // Keeps the lock for a while after the game has reported it, so that the game really
            // has to wait and not merely try once more.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            other.reset();
            ASSERT_TRUE(game.process.waitForOutput("bgm/main.mp3"));
            EXPECT_EQ(game.stop(), 0) << game.process.output();
            continue;
        }
        ASSERT_TRUE(game.process.waitForOutput("the save is locked by another program: "));
        EXPECT_TRUE(game.clickUntil(kAboveTheWindow, [&game] { return !game.process.isRunning(); }));
        EXPECT_EQ(game.process.wait(), 1);
        // The leading line break demands that the message starts a line of its own and is not the
        // first thing written.
        EXPECT_THAT(game.process.output(),
                    HasSubstr("\ntamro: the save is locked by another program: " + save.string()));
        EXPECT_THAT(game.process.output(), Not(HasSubstr("bgm/main.mp3")));
        EXPECT_TRUE(readFile(save) == before);
        // A locked save is not a damaged one, so it must not have been moved aside as unreadable.
        EXPECT_FALSE(fs::exists(save.string() + ".unreadable-1"));
    }
}

TEST_F(Program, EscapeClosesAWindow)
{
    constexpr Vec2 kLevelButton{140, 980};
    constexpr int kBrightestWhenDimmed = 56;
    test::writeSparseSave(data);
    ShippedGame game(data);
    ASSERT_TRUE(game.process.waitForOutput("bgm/main.mp3"));
    const auto isDimmed = [&game] {
        const Image shot = game.screen.screenshot();
        // Takes the greenest pixel of the bottom row of the screenshot. The row is dimmed from 1
        // to 56: a value of 40 counts as dimmed, 200 does not, and 0 is left out.
        const int brightest = std::ranges::max(shot.pixels().last(shot.width()), {}, &Pixel::g).g;
        return brightest > 0 && brightest <= kBrightestWhenDimmed; // the loading scene is black
    };

    // Looks first and clicks only if nothing is dimmed yet, so no further click is sent once the
    // window has been seen open. The comma makes the click count as "not yet".
    ASSERT_TRUE(test::eventually([&] { return isDimmed() || (game.click(kLevelButton), false); }));
    // Here the order is reversed: Escape is pressed, and then the screen is looked at. It may take
    // several tries, as the key can come before the window listens.
    EXPECT_TRUE(test::eventually([&] { return game.press("Escape"), !isDimmed(); }));
}

TEST_F(Program, AKillLosesOnlyTheLastFewSeconds)
{
    test::writeSparseSave(data);
    ShippedGame game(data);
    ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
    for (int tap = 0; tap < 3; ++tap)
        game.click(kTapButton);

    // The save is read only just after the game has written it, when it will not write again for a while: a reader
    // holds the file locked while it derives the key, and a save that meets the lock is put off.
    const auto savesLogged = [&game] {
        const std::string output = game.process.output();
        std::size_t count = 0;
        for (std::size_t at = output.find(kTownSaved); at != std::string::npos; at = output.find(kTownSaved, at + 1))
            ++count;
        return count;
    };
    // Taken after the taps. Saves logged up to now may lack some of them, so only later ones are
    // looked at.
    std::size_t readAfter = savesLogged();
    // A save just before the taps puts the next one a whole period away, and one that is put off
    // costs a second period; two seconds are left for the rest. If kSaveEvery were 5, this would
    // be 12 seconds.
    const auto patience = std::chrono::seconds(2 * DataManager::kSaveEvery + 2);
    EXPECT_TRUE(test::eventually(
        [&] {
            // Without a new save, the file is not touched at all on this try.
            if (savesLogged() == readAfter)
                return false;
            // Remembered before the read, so that if the value is not yet 3, the next read waits
            // for yet another save.
            readAfter = savesLogged();
            return test::savedValue(data, "_totalTapNum") == "3";
        },
        patience))
        << game.process.output();
    EXPECT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
    // Read once more after the kill, when no process can add to it: what is on disk is all that is
    // left.
    EXPECT_EQ(test::savedValue(data, "_totalTapNum"), "3");
}

// Another program holds the save while the player taps, then lets go; a kill a few seconds later keeps every tap.
TEST_F(Program, ASaveThatMetALockIsWrittenSoonAfterTheLockIsGone)
{
    const fs::path save = data / "data.sqlite";
    test::writeSparseSave(data);
    ShippedGame game(data);
    ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
    {
        // The lock lasts as long as this block, whose end closes the connection. The wait for
        // "save error" is inside it, which ensures that a save has met the lock before it is let
        // go.
        sql::Connection other(save, SaveStore::password());
        other.execute("BEGIN EXCLUSIVE");
        for (int tap = 0; tap < 3; ++tap)
            game.click(kTapButton);
        ASSERT_TRUE(game.process.waitForOutput("save error")) << game.process.output();
    }
    // The player reads the notice, and closes it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game.press("Escape");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // These two come after the failed save, so the 5 expected below is 3 + 2: the taps that could
    // not be written at first, and the ones made since.
    for (int tap = 0; tap < 2; ++tap)
        game.click(kTapButton);
    std::this_thread::sleep_for(std::chrono::seconds(2 * DataManager::kSaveEvery + 2));
    EXPECT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
    EXPECT_EQ(test::savedValue(data, "_totalTapNum"), "5") << game.process.output();
}

// The data folder is removed or renamed during play: the game makes it again, locked against a second copy, and keeps
// the whole town in it, to a kill or to the end.
TEST_F(Program, AFolderThatGoesDuringPlayIsMadeAgainWithItsLockAndTheWholeTown)
{
    // One level below data, so that the folder can be removed or renamed while data itself stays,
    // and a single remove_all clears the renamed one too.
    const fs::path folder = data / "tamro";
    const fs::path moved = data / "moved";
    const std::pair<std::string, std::function<void()>> losses[] = {
        {"removed", [&] { fs::remove_all(folder); }},
        {"renamed", [&] { fs::rename(folder, moved); }},
    };
    for (const auto& [name, lose] : losses) {
        for (const int signal : {SIGTERM, SIGKILL}) {
            SCOPED_TRACE(name + " " + std::to_string(signal));
            // Starts each of the four rounds from nothing. A "moved" folder left from an earlier
            // round would make the next rename fail, since its target would not be empty.
            fs::remove_all(data);
            writeKnownTown(folder);
            ShippedGame game(folder);
            ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
            // One tap on either side of the loss. The first may have been saved only in the folder
            // that is gone, so a count of 2 shows that the town was written again from memory.
            game.click(kTapButton);
            lose();
            game.click(kTapButton);
            ASSERT_TRUE(game.process.waitForOutput("is made again")) << game.process.output();
            expectRefusalInABox({program, "--data-dir", folder}, game.screen, "another copy",
                                "Tamro can't start: it is already running");
            // SIGTERM makes the game save as it ends, but SIGKILL does not, so here one of the
            // regular saves has to come first.
            if (signal == SIGKILL)
                std::this_thread::sleep_for(std::chrono::seconds(DataManager::kSaveEvery + 1));
            EXPECT_EQ(game.stop(signal), signal == SIGKILL ? 128 + SIGKILL : 0) << game.process.output();
            expectKnownTown(folder, 2);
        }
    }
}

// An empty folder made where the removed one stood, or the one that a second copy made there and has left: once no
// other copy holds it, it is the town's, and what the game finds in it is kept aside.
TEST_F(Program, AFolderInTheFoldersPlaceIsTakenWithTheWholeTownOnceNoOtherCopyHoldsIt)
{
    const fs::path folder = data / "tamro";
    for (const bool secondCopy : {false, true}) {
        SCOPED_TRACE(secondCopy ? "a second copy's folder" : "an empty folder");
        fs::remove_all(data);
        writeKnownTown(folder);
        ShippedGame game(folder);
        ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
        game.click(kTapButton);
        fs::remove_all(folder);
        // The second copy starts in the empty place, makes the folder and holds it. While it runs,
        // the first game can only report that the folder is not to be had.
        if (secondCopy) {
            ShippedGame second(folder);
            game.click(kTapButton);
            ASSERT_TRUE(game.process.waitForOutput("cannot be made again or taken")) << game.process.output();
            // The second copy has to be gone before the wait for "is taken again", which cannot
            // come true while it holds the folder.
            EXPECT_EQ(second.stop(), 0) << second.process.output();
        } else {
            fs::create_directory(folder);
            game.click(kTapButton);
        }
        ASSERT_TRUE(game.process.waitForOutput("is taken again")) << game.process.output();
        expectRefusalInABox({program, "--data-dir", folder}, game.screen, "another copy",
                            "Tamro can't start: it is already running");
        std::this_thread::sleep_for(std::chrono::seconds(DataManager::kSaveEvery + 1));
        EXPECT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
        expectKnownTown(folder, 2);
        // Only the second copy has left a save in the folder. An empty folder has nothing to keep
        // aside, so there must be no such file then.
        EXPECT_EQ(fs::exists(folder / "data.sqlite.found-1"), secondCopy);
    }
}

// Another town's save put back over the one in play, moved there or copied into it at its very size, the save cut
// short, or a folder in its place as the game closes: each is kept aside as it was, and the town written whole again.
TEST_F(Program, WhateverIsPutWhereTheSaveGoesDuringPlayIsKeptAsideWholeAndTheTownWrittenInItsPlace)
{
    const fs::path folder = data / "tamro";
    const fs::path save = folder / "data.sqlite";
    const fs::path kept = folder / "data.sqlite.found-1";
    // Filled anew in each round, before put() is called. The functions below capture it by
    // reference and so write the current bytes, although it is still empty when they are made.
    std::string other;
    // Name, what is done to the save, and whether it is done just before the game is stopped. The
    // move replaces the file by another one, while the copy writes into the existing file: with in
    // added to the mode, the stream does not cut it to nothing first. The game has to notice both.
    const std::tuple<std::string, std::function<void()>, bool> cases[] = {
        {"another town moved over it",
         [&] {
             std::ofstream(data / "x", std::ios::binary) << other;
             fs::rename(data / "x", save);
         },
         false},
        {"another town copied into it", [&] { std::ofstream(save, std::ios::binary | std::ios::in) << other; }, false},
        {"cut short", [&] { fs::resize_file(save, 3072); }, false},
        {"a folder, as the game closes",
         [&] {
             fs::remove(save);
             fs::create_directory(save);
         },
         true},
    };
    for (const auto& [name, put, atTheClose] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(data);
        writeKnownTown(folder);
        ShippedGame game(folder);
        ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
        // Another town, as the player's backup of one would be: of the same size as the town in play.
        fs::copy_file(save, data / "other.sqlite");
        {
            // The block closes the connection, so that the change is complete in the file before
            // it is read below. '2' is as long as the '7' it replaces, which keeps the size the
            // same.
            sql::Connection town(data / "other.sqlite", SaveStore::password());
            town.execute("UPDATE params SET value = '2' WHERE key = '_currentLv'");
        }
        other = readFile(data / "other.sqlite").value_or("");
        // The copy is meant to be unnoticeable by size alone, so the case would prove less if the
        // two differed.
        ASSERT_EQ(other.size(), fs::file_size(save));
        // What the shortened file will hold, namely its first 3072 bytes. It stays empty in the
        // other cases, and the check at the end then compares with the other town instead.
        const std::string before = name == "cut short" ? readFile(save).value_or("").substr(0, 3072) : "";

        game.click(kTapButton);
        put();
        // At the close there is no second tap and no wait: the save made on ending is itself the
        // one that finds the folder in its way. Hence 1 tap is expected there and 2 elsewhere.
        if (atTheClose) {
            EXPECT_EQ(game.stop(), 0) << game.process.output();
        } else {
            game.click(kTapButton);
            ASSERT_TRUE(game.process.waitForOutput("it is kept as data.sqlite.found-1")) << game.process.output();
            std::this_thread::sleep_for(std::chrono::seconds(DataManager::kSaveEvery + 1));
            EXPECT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
        }
        // The folder itself was never replaced in these cases, and no settings are expected in it.
        expectKnownTown(folder, atTheClose ? 1 : 2, /*withSettings=*/false);
        if (atTheClose)
            EXPECT_TRUE(fs::is_directory(kept));
        else
            EXPECT_TRUE(readFile(kept) == (before.empty() ? other : before));
        EXPECT_THAT(game.process.output(), Not(HasSubstr("the earlier save is kept")));
    }
}

// The folder's parent has become a file, so that the folder cannot be made again.
TEST_F(Program, AFolderThatCannotBeMadeAgainIsSaidOnceAndTheGameStillEndsWell)
{
    const fs::path folder = data / "tamro";
    test::writeSparseSave(folder);
    ShippedGame game(folder);
    ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
    fs::remove_all(data);
    // With data now a regular file, creating data/tamro fails however often it is tried.
    std::ofstream(data) << "in the way";
    for (int tap = 0; tap < 3; ++tap)
        game.click(kTapButton);
    ASSERT_TRUE(game.process.waitForOutput("cannot be made again")) << game.process.output();
    // Leaves time for another regular save, which would be the occasion to repeat the message.
    std::this_thread::sleep_for(std::chrono::seconds(DataManager::kSaveEvery + 1));
    EXPECT_EQ(game.stop(), 0) << game.process.output();
    const std::string output = game.process.output();
    // The first and the last place where the text occurs are the same, so it occurs exactly once.
    EXPECT_EQ(output.find("cannot be made again"), output.rfind("cannot be made again"));
    EXPECT_THAT(output, Not(HasSubstr("save error")));
    // Whatever stands in the way belongs to somebody else, and the game must not have removed or
    // overwritten it.
    EXPECT_EQ(readFile(data), "in the way");
}

// A window manager's force close, of the window or of the connection, a log-out and a crash of the server.
TEST_F(Program, LosingTheWindowOrTheDisplayKeepsWhatWasDoneAndEndsWell)
{
    constexpr int kTaps = 3;
    using Loss = std::function<void(ShippedGame&)>;
    // The text that the game has to print, and what is done to cause it. windowclose destroys the
    // window alone, whereas windowkill cuts the whole connection to the server, so the two lead to
    // different messages.
    const std::pair<std::string, Loss> losses[] = {
        {"the window has been destroyed",
         [](ShippedGame& game) {
             game.screen.xdotool({"windowclose", game.window});
         }},
        {"the window has been destroyed",
         [](ShippedGame& game) {
             game.minimise();
             game.screen.xdotool({"windowclose", game.window});
         }},
        {"the display has gone away",
         [](ShippedGame& game) {
             game.screen.xdotool({"windowkill", game.window});
         }},
        {"the display has gone away", [](ShippedGame& game) { game.screen.switchOff(); }},
        {"the display has gone away", [](ShippedGame& game) { game.screen.switchOff(SIGKILL); }},
    };
    for (const auto& [reason, lose] : losses) {
        // Sets the save back for each round, as the taps would otherwise add up from one loss to
        // the next.
        test::writeSparseSave(data);
        ShippedGame game(data);
        ASSERT_TRUE(game.process.waitForOutput(kTownSaved)) << game.process.output();
        for (int tap = 0; tap < kTaps; ++tap)
            game.click(kTapButton);
        std::this_thread::sleep_for(std::chrono::seconds(1)); // for the game to take the clicks
        lose(game);

        const int exitCode = game.process.wait();
        const std::string output = game.process.output();
        const std::size_t lost = output.find(reason);
        EXPECT_EQ(exitCode, 0) << reason << " in\n" << output;
        // Has to be fatal, because substr() throws when it is given npos.
        ASSERT_NE(lost, std::string::npos) << reason << " in\n" << output;
        // Only the output from the loss onwards is searched. The town's first frame has logged a
        // save already, which would satisfy a search of the whole.
        EXPECT_THAT(output.substr(lost), HasSubstr("save:")) << reason;
        EXPECT_EQ(test::savedValue(data, "_totalTapNum"), std::to_string(kTaps)) << reason << " in\n" << output;
    }
}

// The picture fills every window from a tall phone's shape to a tablet's, and shows the nearest of those on black in
// a window beyond them.
TEST_F(Program, AWindowOfAnyPhoneOrTabletShapeIsFilledWithoutBorders)
{
    struct Case {
        std::string size;
        int barsAbove; // and below
        int barsBeside;
    };
    // The bars follow from the nearest shape that can be filled. In 400x1024 the tall picture is
    // 400 * 1024 / 473 = 866 high, leaving (1024 - 866) / 2 = 79 above and below. In 576x640 the
    // 3:4 picture is 480 wide, leaving (576 - 480) / 2 = 48 on either side.
    const Case cases[] = {
        {"473x1024", 0, 0}, // 9:19.5
        {"576x1024", 0, 0}, // 9:16
        {"576x768", 0, 0},  // 3:4
        {"400x1024", 79, 0}, {"576x640", 0, 48},
    };
    for (const Case& shape : cases) {
        ShippedGame game(data, {"--size", shape.size});
        std::istringstream geometry(game.screen.xdotool({"getwindowgeometry", "--shell", game.window}));
        std::map<std::string, int> window;
        // Turns lines such as WIDTH=576 into map entries, and passes over lines without an equals
        // sign.
        for (std::string line; std::getline(geometry, line);) {
            if (const auto equals = line.find('='); equals != std::string::npos)
                window[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
        ASSERT_EQ(fmt::format("{}x{}", window["WIDTH"], window["HEIGHT"]), shape.size);

        // A row or column of the window, counted from its edge, is drawn when any of it is not black.
        const auto drawn = [&](const Image& shot, bool row, int fromEdge, bool far) {
            const int length = row ? window["WIDTH"] : window["HEIGHT"];
            // The index of the last row or column, hence the minus one. Counted from the far edge
            // of a window 1024 high, 80 becomes 1023 - 80 = 943.
            const int across = (row ? window["HEIGHT"] : window["WIDTH"]) - 1;
            const int at = far ? across - fromEdge : fromEdge;
            for (int step = 0; step < length; ++step) {
                // The screenshot is of the whole screen, so the window's own position is added.
                const int x = window["X"] + (row ? step : at);
                const int y = window["Y"] + (row ? at : step);
                if (shot.at(x, y) != Pixel{0, 0, 0, 255})
                    return true;
            }
            return false;
        };
        const auto framed = [&](const Image& shot, bool row, int bars) {
            return std::ranges::all_of(std::array{false, true}, [&](bool far) {
                return drawn(shot, row, bars + 1, far) && (bars == 0 || !drawn(shot, row, bars - 2, far));
            });
        };
        // Repeated, since the first pictures may be taken before the game has drawn anything.
        EXPECT_TRUE(test::eventually([&] {
            const Image shot = game.screen.screenshot();
            return framed(shot, true, shape.barsAbove) && framed(shot, false, shape.barsBeside);
        })) << shape.size;
        EXPECT_EQ(game.stop(), 0) << game.process.output();
    }
}

TEST_F(Program, RealClicksTurnTheStorysPagesAlsoAfterMinimisingAndResizing)
{
    constexpr Vec2 kCentre{384, 512};
    ShippedGame game(data);
    ASSERT_TRUE(game.clickUntil(kCentre, "page 1")) << game.process.output();
    // The story stands at some page past the first here. Reaching page 3 afterwards shows that
    // clicks still arrive once the window is back.
    game.minimise();
    game.restore();
    ASSERT_TRUE(game.clickUntil(kCentre, "page 3")) << game.process.output();

    // The picture is now 288 pixels wide, in the middle of 576.
    game.screen.xdotool({"windowsize", game.window, "576", "512", "windowmove", game.window, "0", "0"});
    EXPECT_TRUE(test::eventually([&] {
        const Image shot = game.screen.screenshot();
        const auto isBlack = [&](int x) { return shot.at(x, 256) == Pixel{0, 0, 0, 255}; };
        // Bars of (576 - 288) / 2 = 144 put the picture's edges at 144 and 432. Each is probed two
        // pixels to either side, which leaves room for rounding.
        return isBlack(142) && !isBlack(146) && !isBlack(430) && isBlack(434);
    }));
    EXPECT_TRUE(game.clickUntil({384, 768}, "page 5")) << game.process.output();
    EXPECT_EQ(game.stop(), 0) << game.process.output();
    EXPECT_THAT(game.process.output(), Not(HasSubstr("missing")));
}

} // namespace
