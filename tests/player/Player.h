#pragma once

#include "engine/core/Device.h"
#include "scenes/AppDelegate.h"
#include "state/DataManager.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Stage.h"

namespace test {

// Of the button that ends a scene played in the dark.
inline constexpr std::string_view kOkPicture = "window_button_wakunone.png";

// Someone playing the real game: the stage, with the application on it.
class Player : public Stage {
public:
    // Long enough for a button that was tapped to be no longer locked.
    static constexpr float kUnlocked = 1.1f;

    static tamro::DataManager& game() { return tamro::dataManager(); }

    // The game has been launched and is showing its splash.
    explicit Player(engine::Size screen = kPhone, int language = engine::kLanguageEnglish);

    // Lets `prepare` set up the state (see tests/towns), then waits through the splash until the next scene is ready.
    void start(const std::function<void()>& prepare = {});
    // Leaves the game as a player does, which saves it, and starts it again.
    void restart();
    // The same, but `meanwhile` may change the device while no game runs, and the game is left at its splash.
    void relaunch(const std::function<void()>& meanwhile = {});

    // The host's answer, which takes effect in the next frame.
    void hostAnswers(int code, float thenWait = kSettle);

    // How many windows are open, inside each other or not. A field mode's close button is not one.
    int windowCount() const;

    FakeHost host;

private:
    class OpenDisplay final : public engine::Display {
        bool hasView() const override { return true; }
        bool openView(std::string_view, const engine::SurfaceAttributes&) override { return false; }
    };

    void launch();

    OpenDisplay _display;
    std::optional<tamro::AppDelegate> _application;
};

} // namespace test
