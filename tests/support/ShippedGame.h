#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "tests/support/Process.h"

#include <chrono>
#include <csignal>
#include <functional>

namespace test {

// An X server of the test's own, as large as the game's window, with no window manager.
class VirtualScreen {
public:
    static constexpr engine::PixelSize kSize{576, 1024};

    // With these options of the server's besides, such as `-extension GLX` to leave out a part of it.
    explicit VirtualScreen(const std::vector<std::string>& serverOptions = {});
    ~VirtualScreen();

    // Its name, such as ":1".
    const std::string& display() const { return _display; }
    // For a process that is to show here, and to make no sound.
    std::vector<std::string> environment() const;
    // Runs xdotool with these arguments, and gives what it printed.
    std::string xdotool(std::vector<std::string> arguments) const;
    engine::Image screenshot() const;
    // The windows shown, by their ids as xdotool writes them, and their titles in UTF-8. xdotool's own search reads
    // only titles in Latin-1.
    std::vector<std::pair<std::string, std::string>> windows() const;
    // Lets the server's clients draw only with its built-in fonts and with those of these folders, as listed in their
    // `fonts.dir`, whatever fonts this machine has installed.
    void setFonts(const std::vector<std::filesystem::path>& folders) const;
    // Ends the server under its clients: by default as a log-out does, with SIGKILL as a crash does.
    void switchOff(int signal = SIGTERM);

private:
    TemporaryFolder _folder;
    Process _server;
    std::string _display;
};

// The real binary on a virtual screen, played in real time with the mouse and the keyboard. Places are design points.
// Its target must be a dependency of the test program.
class ShippedGame {
public:
    static std::filesystem::path program() { return buildFolder() / "tamro"; }

    // Returns once the game takes input. It writes its diagnostic log. Its window fills the screen, unless the options
    // give another `--size`.
    explicit ShippedGame(const std::filesystem::path& dataFolder, const std::vector<std::string>& options = {});

    void click(engine::Vec2 point) const;
    // However slowly the game runs, clicks here until `done`, waiting a while after each for its effect, so that a
    // game that lags is not sent a queue of clicks to take after the one that did it.
    [[nodiscard]] bool clickUntil(engine::Vec2 point, const std::function<bool()>& done) const;
    // The same until the diagnostic log says this.
    [[nodiscard]] bool clickUntil(engine::Vec2 point, std::string_view logged) const;
    void wheel(engine::Vec2 point, int notches) const;
    // By its X name, such as "Escape".
    void press(const std::string& key) const { screen.xdotool({"key", key}); }
    void type(const std::string& text) const { screen.xdotool({"type", text}); }

    void minimise();
    void restore() const { screen.xdotool({"windowmap", "--sync", window}); }
    // Gives the exit code.
    int stop(int signal = SIGTERM);

    VirtualScreen screen;
    std::chrono::steady_clock::time_point launchTime = std::chrono::steady_clock::now();
    Process process;
    std::string window; // its X id

private:
    // The xdotool command that moves the pointer there: a pointer move and a button go in one call, so that the X
    // server takes them in that order.
    static std::vector<std::string> moveTo(engine::Vec2 point);
};

} // namespace test
