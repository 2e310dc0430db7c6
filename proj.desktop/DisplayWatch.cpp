#include "proj.desktop/DisplayWatch.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

namespace tamro {
namespace {

enum class Stage { Starting, Playing, Ended };

// A window that is lost makes an error of every call that names it until the game has ended, which is a frame or two.
constexpr int kErrorsLogged = 20;

std::atomic<Stage> stage = Stage::Starting;
std::atomic<int> errorCount = 0;
std::atomic<bool> windowIsLost = false;
// Set on the game's thread while no other thread calls into the display.
::Window watchedWindow = 0;
std::thread::id gameThread;
std::function<void()> windowLostAct;
std::function<void()> lastActOfGame;

// Saves from the game's state, which needs no call into the display, and ends the process at once.
[[noreturn]] void saveAndEnd()
{
    stage = Stage::Ended;
    lastActOfGame();
    std::_Exit(EXIT_SUCCESS);
}

// Software GL, asked about a window that has gone, goes on with a drawing surface of no size while its threads still
// draw the frame, and may crash. On the game's thread the game therefore ends here, before the call returns.
void noteWindowLost(std::string_view how)
{
    if (stage != Stage::Playing || windowIsLost.exchange(true))
        return;
    LOG_ERROR("the window has {}; the game saves and ends", how);
    if (std::this_thread::get_id() == gameThread)
        saveAndEnd();
    windowLostAct();
}

// Returning carries on with the call that failed, as if it had succeeded.
int noteError(::Display* display, XErrorEvent* error)
{
    if (errorCount++ < kErrorsLogged) {
        char text[256] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        LOG_ERROR("X error: {} (request {}.{}, resource {:#x})", text, int{error->request_code}, int{error->minor_code},
                  error->resourceid);
    } else if (errorCount == kErrorsLogged + 1) {
        LOG_ERROR("further X errors are not logged");
    }
    if (watchedWindow != 0 && error->resourceid == watchedWindow)
        noteWindowLost("been destroyed from outside");
    return 0;
}

// Xlib ends the process if this returns. Another thread that notices the loss cannot save the game, which is not
// its own, but none calls into the display.
int endWithoutDisplay(::Display*)
{
    LOG_ERROR("the display has gone away");
    const bool saved = stage == Stage::Ended;
    if (stage == Stage::Playing && std::this_thread::get_id() == gameThread)
        saveAndEnd();
    std::_Exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

// A window that is hidden is not drawn, so only the news of its end tells that it has gone.
int watchWindowEvents(void*, SDL_Event* event)
{
    const SDL_SysWMmsg* message = event->type == SDL_SYSWMEVENT ? event->syswm.msg : nullptr;
    if (message && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify &&
        message->msg.x11.event.xdestroywindow.window == watchedWindow)
        noteWindowLost("been destroyed from outside");
    return 0; // not heard
}

} // namespace

DisplayWatch::DisplayWatch()
{
    XSetErrorHandler(noteError);
    XSetIOErrorHandler(endWithoutDisplay);
}

DisplayWatch::~DisplayWatch()
{
    XSetIOErrorHandler(nullptr);
    XSetErrorHandler(nullptr);
}

DisplayWatch::Game::Game(const DisplayWatch&, SDL_Window* window, std::function<void()> windowLost,
                         std::function<void()> lastAct)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        watchedWindow = info.info.x11.window;
    gameThread = std::this_thread::get_id();
    windowLostAct = std::move(windowLost);
    lastActOfGame = std::move(lastAct);
    stage = Stage::Playing;
    SDL_AddEventWatch(watchWindowEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

DisplayWatch::Game::~Game()
{
    stage = Stage::Ended;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_DelEventWatch(watchWindowEvents, nullptr);
    lastActOfGame = nullptr;
    windowLostAct = nullptr;
}

} // namespace tamro
