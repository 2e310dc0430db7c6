#pragma once

#include <functional>

struct SDL_Window;

namespace tamro {

// The X server can destroy the game's window, as a window manager's force close does, and it can go away, as it does
// at a log-out. Its client library would then end the process at once from inside whichever call noticed, unsaved.
// Here every X error is logged, and the loss of the window or of the display ends the game saved, with success.
class DisplayWatch {
public:
    // Make it before the display is opened, and let it go after the display is closed: errors that tearing the window
    // down meets are expected then, and are only logged.
    DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    ~DisplayWatch();

    // While this exists, on the thread that makes it, which must be the one that calls into the display:
    // - `lastAct` runs when the display has gone away, or when `window` has been destroyed and the game's thread
    //   notices, and then the process ends with success. It runs inside a call into the display, and must make none.
    // - `windowLost` runs when another thread notices that `window` has been destroyed. It should do no more than ask
    //   the game to end.
    // Once it is gone the game has ended and saved, so that losing the display then ends the process with success too.
    class Game {
    public:
        Game(const DisplayWatch& watch, SDL_Window* window, std::function<void()> windowLost,
             std::function<void()> lastAct);
        Game(const Game&) = delete;
        Game& operator=(const Game&) = delete;
        ~Game();
    };
};

} // namespace tamro
