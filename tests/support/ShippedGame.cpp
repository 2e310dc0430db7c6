/*
 * Runs the built game as a process of its own on a private Xvfb server and works it from outside.
 * The server picks its display number and prints it; environment() passes that on to the game and
 * to xdotool. ShippedGame declares its screen before its process, so the server is up before the
 * game starts and ends after it. Input goes from design points through moveTo() to xdotool, and
 * results come back through the game's log, the server's screen file or a short Xlib connection.
 */
#include "tests/support/ShippedGame.h"

#include "engine/core/Files.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>

namespace test {
using namespace engine;
namespace {

// The design point at the window's top left corner. moveTo() takes one design point as one pixel,
// which holds for a window of kSize.
constexpr Vec2 kVisibleTopLeft{96, 1024};
constexpr const char* kLeftButton = "1";
constexpr const char* kWheelUp = "4";
constexpr const char* kWheelDown = "5";
// For a click to have its effect in a game that shares a loaded machine with a sanitized build.
constexpr std::chrono::minutes kPatience{3};

// The desktop's message bus keeps a buffer to the end of the process, and so does the C library's look for a locale
// in the folders of LOCPATH.
constexpr const char* kKnownLeaks = "leak:libdbus-1\nleak:__argz_add_sep\n";
constexpr const char* kKnownLeaksFile = "known-leaks";

std::string windowSize()
{
    return fmt::format("{}x{}", VirtualScreen::kSize.width, VirtualScreen::kSize.height);
}

// With no newline, find() gives npos and substr() takes the whole text, so an empty or unended
// text comes back as it is.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The server keeps its screen as an X window dump: a header of big-endian words, a colour table, then the pixels.
std::size_t pixelOffset(const std::string& dump)
{
    // The first word is the header's own length in bytes, and word 19 the number of colours. A
    // header of 160 bytes with 256 colours puts the pixels at 160 + 256 * 12 = 3232.
    constexpr std::size_t kHeaderSizeWord = 0;
    constexpr std::size_t kColorCountWord = 19;
    constexpr std::size_t kBytesPerColor = 12;
    std::array<std::uint32_t, kColorCountWord + 1> words{};
    // A dump shorter than these 20 words fills only the front of the array and the rest stay zero,
    // so an empty one gives offset 0.
    std::memcpy(words.data(), dump.data(), std::min(sizeof words, dump.size()));
    return ntohl(words[kHeaderSizeWord]) + ntohl(words[kColorCountWord]) * kBytesPerColor;
}

std::unique_ptr<::Display, int (*)(::Display*)> openDisplay(const std::string& name)
{
    // The deleter closes the connection when the caller's pointer goes. It is not run on null, so
    // a failed open only throws.
    std::unique_ptr<::Display, int (*)(::Display*)> display(XOpenDisplay(name.c_str()), XCloseDisplay);
    if (!display)
        throw std::runtime_error("cannot open the display " + name);
    return display;
}

std::vector<std::string> gameCommand(const std::filesystem::path& dataFolder, const std::vector<std::string>& options)
{
    std::vector<std::string> command{ShippedGame::program(), "--verbose", "--data-dir", dataFolder};
    // Only an element that is exactly `--size` replaces the default; the test's own options go
    // last.
    if (std::ranges::find(options, "--size") == options.end())
        command.insert(command.end(), {"--size", windowSize()});
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

std::vector<std::string> serverCommand(const std::filesystem::path& folder, const std::vector<std::string>& options)
{
    // `sh -c` hands the words after the script over as $0, $1 and so on: the size, the folder,
    // then the server's options, which are all that "$@" holds after the shift. `exec` puts the
    // server in the shell's place, so that signals reach it and id() is the number in its lock.
    // `-displayfd 1` prints the chosen display number, and `-noreset` keeps the server's state
    // when its last client leaves, as each xdotool call does.
    std::vector<std::string> command{
        "sh", "-c",
        R"(size=$0 folder=$1; shift; exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 "$size"x24 -fbdir "$folder" "$@" 2>/dev/null)",
        windowSize(), folder};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

} // namespace

VirtualScreen::VirtualScreen(const std::vector<std::string>& serverOptions)
    : _server(serverCommand(_folder.path(), serverOptions))
{
    // Waiting for the newline makes sure that the number is complete: "12" and a newline give
    // ":12", never ":1".
    if (!_server.waitForOutput("\n"))
        throw std::runtime_error("Xvfb did not start");
    std::ofstream(_folder.path() / kKnownLeaksFile) << kKnownLeaks;
    _display = ':' + firstLine(_server.output());
}

VirtualScreen::~VirtualScreen()
{
    switchOff();
}

void VirtualScreen::switchOff(int signal)
{
    // Read before the signal, as the server is gone afterwards in any case. Only a server that
    // this very call killed is cleaned up after.
    const bool wasRunning = _server.isRunning();
    _server.signal(signal);
    _server.wait();
    if (signal != SIGKILL || !wasRunning)
        return;
    // Killed outright, it leaves its socket and its lock behind, unless another server has taken the number since.
    const std::string number = _display.substr(1);
    // The lock holds its owner's process id as text. A lock that is missing reads as 0, which is
    // not the server's id, so nothing is removed.
    const std::filesystem::path lock = "/tmp/.X" + number + "-lock";
    if (std::atoi(readFile(lock).value_or("0").c_str()) != _server.id())
        return;
    std::error_code ignored;
    std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
    std::filesystem::remove(lock, ignored);
}

std::vector<std::string> VirtualScreen::environment() const
{
    return {"DISPLAY=" + _display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (_folder.path() / kKnownLeaksFile).string()};
}

std::string VirtualScreen::xdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    Process tool(std::move(arguments), environment());
    // A failing xdotool marks the test as failed but does not stop it, and the caller still gets
    // the output.
    EXPECT_EQ(tool.wait(), 0) << tool.output();
    return tool.output();
}

Image VirtualScreen::screenshot() const
{
    // Xvfb keeps this file in its `-fbdir` folder up to date as it draws. If it cannot be read,
    // the dump is empty and the first at() below throws, so no blank picture is returned.
    const std::string dump = readFile(_folder.path() / "Xvfb_screen0").value_or("");
    Image image(kSize);
    std::size_t offset = pixelOffset(dump);
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(dump.at(offset + index)); };
    for (Pixel& pixel : image.pixels()) {
        // The server stores a pixel as blue, green, red and an unused byte, so the order is turned
        // round and the alpha set to opaque.
        pixel = {byte(2), byte(1), byte(0), 255};
        offset += sizeof pixel;
    }
    return image;
}

std::vector<std::pair<std::string, std::string>> VirtualScreen::windows() const
{
    const auto display = openDisplay(_display);
    // A window may go while it is read, and then has no title.
    const auto ignoreError = [](::Display*, XErrorEvent*) { return 0; };
    // Xlib's default handler ends the whole process on an error. The handler is shared by the
    // process, so the old one is put back below.
    const XErrorHandler before = XSetErrorHandler(ignoreError);
    const auto propertyOf = [&](::Window window, const char* name) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* bytes = nullptr;
        std::string text;
        // Reads at most 1024 units of four bytes. A property that is missing also counts as
        // Success, but with format 0, and so gives an empty text.
        if (XGetWindowProperty(display.get(), window, XInternAtom(display.get(), name, False), 0, 1024, False,
                               AnyPropertyType, &type, &format, &count, &left, &bytes) == Success &&
            bytes && format == 8)
            text.assign(reinterpret_cast<const char*>(bytes), count);
        if (bytes)
            XFree(bytes);
        return text;
    };
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::vector<std::pair<std::string, std::string>> found;
    if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count)) {
        for (const ::Window window : std::span(children, count)) {
            std::string title = propertyOf(window, "_NET_WM_NAME");
            found.emplace_back(std::to_string(window), title.empty() ? propertyOf(window, "WM_NAME") : title);
        }
        XFree(children);
    }
    // Brings in any error still on its way while the lenient handler is set.
    XSync(display.get(), False);
    XSetErrorHandler(before);
    return found;
}

void VirtualScreen::setFonts(const std::vector<std::filesystem::path>& folders) const
{
    const auto display = openDisplay(_display);
    std::vector<std::string> path{"built-ins"};
    for (const auto& folder : folders)
        path.push_back(folder.string());
    // These point into the strings of `path`, which must not change from here until the call is
    // made.
    std::vector<char*> elements(path.size());
    std::ranges::transform(path, elements.begin(), [](std::string& element) { return element.data(); });
    XSetFontPath(display.get(), elements.data(), static_cast<int>(elements.size()));
    // Waits until the server has dealt with the new path, so that clients started after this find
    // it in force.
    XSync(display.get(), False);
}

ShippedGame::ShippedGame(const std::filesystem::path& dataFolder, const std::vector<std::string>& options)
    : process(gameCommand(dataFolder, options), screen.environment())
{
    // Until the window shows, the search below could find nothing and leave `window` empty.
    if (!process.waitForOutput("the window is showing"))
        throw std::runtime_error("the game did not start:\n" + process.output());
    window = firstLine(screen.xdotool({"search", "--name", "^Tamro$"}));
    // There is no window manager to give the window the focus, and without it keys would not reach
    // the game.
    screen.xdotool({"windowfocus", window});
}

void ShippedGame::click(Vec2 point) const
{
    std::vector<std::string> command = moveTo(point);
    command.insert(command.end(), {"click", kLeftButton});
    screen.xdotool(std::move(command));
}

bool ShippedGame::clickUntil(Vec2 point, const std::function<bool()>& done) const
{
    constexpr std::chrono::milliseconds kBetweenClicks{250};
    // Each round looks before it clicks, so nothing is clicked if `done` holds already. A round
    // without effect ends after 250 ms and the next one clicks again, until kPatience has run out.
    return eventually(
        [&] {
            if (done())
                return true;
            click(point);
            return eventually(done, kBetweenClicks);
        },
        kPatience);
}

bool ShippedGame::clickUntil(Vec2 point, std::string_view logged) const
{
    // Text that is in the output before the call counts too, and then no click is sent.
    return clickUntil(point, [&] { return process.output().find(logged) != std::string::npos; });
}

void ShippedGame::wheel(Vec2 point, int notches) const
{
    std::vector<std::string> command = moveTo(point);
    // X reports a wheel as buttons: -3 notches become three clicks of button 5.
    command.insert(command.end(),
                   {"click", "--repeat", std::to_string(std::abs(notches)), notches > 0 ? kWheelUp : kWheelDown});
    screen.xdotool(std::move(command));
}

void ShippedGame::minimise()
{
    screen.xdotool({"windowunmap", "--sync", window});
    // xdotool only sees that the window is unmapped; the log tells that the game has noticed.
    EXPECT_TRUE(process.waitForOutput("the window is hidden"));
}

int ShippedGame::stop(int signal)
{
    process.signal(signal);
    return process.wait();
}

std::vector<std::string> ShippedGame::moveTo(Vec2 point)
{
    // Design points grow upwards and X pixels downwards, so y is subtracted the other way round:
    // (384, 512) becomes pixel (288, 512).
    return {"mousemove", std::to_string(std::lround(point.x - kVisibleTopLeft.x)),
            std::to_string(std::lround(kVisibleTopLeft.y - point.y))};
}

} // namespace test
