#include "proj.desktop/StartFailure.h"

#include "engine/core/Device.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <fmt/core.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tamro {
namespace {

std::string lineOf(StartFailure::Cause cause, const std::filesystem::path& path, const std::string& detail)
{
    switch (cause) {
    case StartFailure::Cause::ResourcesMissing:
        return fmt::format("resources are missing: there is no {}", path.string());
    case StartFailure::Cause::DataFolderUnwritable:
        return fmt::format("cannot write to the data folder {}: {}", path.string(), detail);
    case StartFailure::Cause::NoHomeFolder:
        return "there is no home folder to save in; name a folder with --data-dir";
    case StartFailure::Cause::AlreadyRunning:
        break;
    }
    return fmt::format("another copy of the game is already using {}", path.string());
}

// The words are built into the program, since its resources may be what is missing.
struct Words {
    const char* title;
    const char* happened; // then the path, if there is one
    const char* todo;
};

constexpr Words kEnglish[] = {
    {"Tamro can't start: its files are missing", "Some of the game's files are missing. There is no:",
     "Install the game again, with its Resources folder beside the program."},
    {"Tamro can't start: its data folder can't be written",
     "The game may not write to the folder that keeps your town:",
     "Make sure that this is a folder you may write to, then start the game again."},
    {"Tamro can't start: it is already running", "Another copy of the game is open, and is using your town's folder:",
     "Play on in that copy's window, or close it before you start the game again."},
    {"Tamro can't start: it has no folder to keep your town in",
     "There is no home folder in which the game may keep your town.",
     "Set HOME, or start the game with --data-dir and a folder for your town."},
};

constexpr Words kChinese[] = {
    {"Tamro 无法启动：游戏文件不全", "游戏的一些文件不见了，找不到：",
     "请重新安装游戏，让 Resources 文件夹和程序放在一起。"},
    {"Tamro 无法启动：数据文件夹无法写入", "游戏无法写入保存小镇的文件夹：",
     "请确认这是一个你可以写入的文件夹，然后重新启动游戏。"},
    {"Tamro 无法启动：游戏已经开着", "另一个游戏已经开着，正在使用小镇的文件夹：",
     "请在那个窗口里继续玩，或者先关掉它，再重新启动游戏。"},
    {"Tamro 无法启动：没有保存小镇的文件夹", "找不到可以保存小镇的主文件夹（HOME）。",
     "请设置 HOME，或者用 --data-dir 指定保存小镇的文件夹，再重新启动游戏。"},
};

bool hasDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    }
    return false;
}

bool onPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    for (std::string_view folders = path ? path : ""; !folders.empty();) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / program, error))
            return true;
    }
    return false;
}

// SDL's box on X draws its text in this font set of the X server's own fonts, for the locale of the environment.
constexpr const char* kBoxFonts = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";
// The first byte of a two-byte font's rows of Han characters: 0x21 to 0x77 in GB 2312, 0x4E to 0x9F in Unicode.
constexpr unsigned kHanRows = 0x4E;

// Chinese words come out blank where the C library lacks the locale, and as other letters where the X server has no
// font with Han characters, which is so on many desktops. SDL draws its own box wherever there is an X display; only
// where there is none does it ask the desktop's own dialogue tool, which draws them with the desktop's fonts.
bool boxDrawsChinese()
{
    if (const char* x = std::getenv("DISPLAY"); !x || !*x)
        return onPath("zenity");
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool draws = false;
    if (std::setlocale(LC_ALL, "") && XSupportsLocale()) {
        const std::unique_ptr<::Display, int (*)(::Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        char** missing = nullptr;
        int missingCount = 0;
        char* fallback = nullptr;
        XFontSet set = display ? XCreateFontSet(display.get(), kBoxFonts, &missing, &missingCount, &fallback) : nullptr;
        if (set) {
            XFontStruct** fonts = nullptr;
            char** names = nullptr;
            const int count = XFontsOfFontSet(set, &fonts, &names);
            for (const XFontStruct* font : std::span(fonts, static_cast<std::size_t>(std::max(count, 0))))
                draws = draws || (font && font->max_byte1 >= kHanRows);
            XFreeFontSet(display.get(), set);
        }
        if (missing)
            XFreeStringList(missing);
    }
    std::setlocale(LC_ALL, before.c_str());
    return draws;
}

// The box is drawn by a child process, SDL's own or the dialogue tool's, that would outlive a game killed under it.
pid_t game = 0;

// Ends the game with failure, as the player's close does. In the box's own process it ends the game first, which ends
// the box.
[[noreturn]] void endTheGame()
{
    if (getpid() != game)
        kill(game, SIGTERM);
    _exit(EXIT_FAILURE);
}

// The game has saved nothing yet, or has saved all, so a signal that would end it ends it at once.
void endOnSignal(int)
{
    endTheGame();
}

// A box whose window another client has destroyed, or whose connection it has cut, is closed as surely as by the
// player. Xlib would report it at length and end only the box's process, and SDL would then try another box.
int endOnError(::Display*, XErrorEvent*)
{
    endTheGame();
}

int endOnLostDisplay(::Display*)
{
    endTheGame();
}

// Runs in every child forked from here on. The death signal holds through the tool's exec; a game that has already
// ended would send none.
void endWithTheGame()
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != game)
        _exit(EXIT_FAILURE);
}

} // namespace

StartFailure::StartFailure(Cause cause, std::filesystem::path path, std::string detail)
    : std::runtime_error(lineOf(cause, path, detail)), _cause(cause), _path(std::move(path)), _detail(std::move(detail))
{}

StartFailureWords wordsOf(const std::exception& failure, int language)
{
    const bool chinese = language == engine::kLanguageJapanese;
    const auto* known = dynamic_cast<const StartFailure*>(&failure);
    if (!known) {
        if (chinese)
            return {"Tamro 无法启动", fmt::format("游戏无法启动：{}", failure.what())};
        return {"Tamro can't start", fmt::format("The game couldn't start: {}.", failure.what())};
    }
    const Words& words = (chinese ? kChinese : kEnglish)[static_cast<int>(known->cause())];
    std::string path = known->path().string();
    if (!known->detail().empty())
        path += (chinese ? "\n（" : "\n(") + known->detail() + (chinese ? "）" : ")");
    if (path.empty())
        return {words.title, fmt::format("{}\n\n{}", words.happened, words.todo)};
    return {words.title, fmt::format("{}\n{}\n\n{}", words.happened, path, words.todo)};
}

void showStartFailure(const std::exception& failure)
{
    // Standard error has said it, and there is no screen to show more on.
    if (!hasDisplay())
        return;
    game = getpid();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, endOnSignal);
    int language = engine::deviceLanguage();
    if (language == engine::kLanguageJapanese && !boxDrawsChinese())
        language = engine::kLanguageEnglish;
    const auto [title, text] = wordsOf(failure, language);
    pthread_atfork(nullptr, nullptr, endWithTheGame);
    XSetErrorHandler(endOnError);
    XSetIOErrorHandler(endOnLostDisplay);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace tamro
