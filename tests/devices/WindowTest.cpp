/*
 * Feeds SDL events to an offscreen window and checks what reaches a text field that fills the
 * design area. The fixture puts one Recorder into a scene, and the Recorder turns each call into a
 * line of text, so a test compares content and order at once. Events go straight to deliverInput
 * through deliver, or into SDL's own queue through push, from where a running FrameLoop takes
 * them.
 */
#include "engine/input/TextField.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/WindowInput.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/IdleApplication.h"
#include "tests/support/Sandbox.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <thread>

using namespace engine;
using testing::ElementsAre;

namespace {

// Covers the design area, and notes whatever reaches it.
class Recorder final : public TextField {
public:
    std::vector<std::string> notes;
    int frames = 0;

    void textEntered(std::string_view text) override { notes.push_back(fmt::format("typed {}", text)); }
    void textComposed(std::string_view text) override { notes.push_back(fmt::format("composed {}", text)); }
    void focusChanged(bool) override {}

private:
    void init() override
    {
        setSize(Director::get().designSize());
        setTouchEnabled(true);
        scheduleUpdate();
    }
    void update(float) override { ++frames; }
    void touchBegan(const Touch& touch) override { note("began", touch.location); }
    void touchMoved(const Touch& touch) override { note("moved", touch.location); }
    void touchEnded(const Touch& touch) override { note("ended", touch.location); }
    bool wheelTurned(Vec2 point, float notches) override { return note(fmt::format("wheel {}", notches), point); }
    // Only Back has a name of its own in the notes. Any other key is written as "key".
    bool keyPressed(Key key) override { return note(key == Key::Back ? "back" : "key", {}); }

    // Rounds to whole points and returns true, with which the wheel and key handlers report the
    // event as taken.
    bool note(std::string_view what, Vec2 point)
    {
        notes.push_back(fmt::format("{} {:.0f},{:.0f}", what, point.x, point.y));
        return true;
    }
};

// A base class, because bases are built before members: the driver has to be chosen before the
// fixture's Window exists.
struct OffscreenDriver {
    OffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// The picture is 288 x 512 pixels, with 56 to spare on either side.
struct DesktopWindow : testing::Test, test::Sandbox, OffscreenDriver {
    Window window{{.shape = {9, 16}, .size = PixelSize{400, 512}}};
    Runtime runtime{folder.path(), folder.path()};
    test::FakeAudio audio;
    test::IdleApplication application;
    Ref<Recorder> recorder;

    void SetUp() override
    {
        ASSERT_TRUE(window.openView("test", application.surfaceAttributes()));
        // Comes before the Recorder is made, which takes its size from the design size in init.
        runtime.director.setDesignSize({768, 1024});
        const auto scene = make<Scene>();
        recorder = refTo(scene->add(make<Recorder>()));
        runtime.director.replaceScene(scene);
        runtime.advance(0);
    }

    void deliver(std::initializer_list<SDL_Event> events) const
    {
        for (const SDL_Event& event : events)
            deliverInput(event, window);
    }

    // Taken by value because SDL wants a pointer that is not const. SDL copies the event into its
    // queue, so the local one may go.
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
};

TEST_F(DesktopWindow, TheMouseArrivesInDesignPointsAndPressesNothingInTheMargins)
{
    // The first press, at x 50, lies left of the picture, which starts at 56, so neither it nor
    // its release is noted. Motion without a button and the right button leave no note either.
    deliver({
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 50, .y = 9}},
        {.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 50, .y = 9}},
        {.motion = {.type = SDL_MOUSEMOTION, .x = 70, .y = 5}},
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 70, .y = 5}},
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 57, .y = 1}},
        {.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .x = 200, .y = 256}},
        {.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 200, .y = 256}},
        {.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -0.5f, .mouseX = 343, .mouseY = 511}},
    });
    // A pixel is two points, and y runs upwards. The 288 pixels show the middle 576 of 768 points,
    // so 96 are cut off on each side. The press at 57,1 is one pixel into the picture: 96 + 2 = 98
    // and 1024 - 2 = 1022.
    EXPECT_THAT(recorder->notes, ElementsAre("began 98,1022", "moved 384,512", "ended 384,512", "wheel -0.5 670,2"));
}

TEST_F(DesktopWindow, TextGoesToTheFocusAndAHeldEscapeGoesBackOnce)
{
    const SDL_Event typed{.text = {.type = SDL_TEXTINPUT, .text = "兔"}};
    deliver({typed});
    // Brings SDL's text input into line with the director's focus, so it is off while nothing has
    // the focus. The text delivered before this leaves no note.
    followTextFocus(window);
    EXPECT_FALSE(SDL_IsTextInputActive());

    runtime.director.setTextFocus(recorder.get());
    followTextFocus(window);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // A repeated Backspace still arrives, so holding it goes on deleting, while the repeat of
    // Escape is dropped. Keys have no place on the screen, hence the 0,0 in their notes.
    deliver({
        {.edit = {.type = SDL_TEXTEDITING, .text = "tu"}},
        typed,
        {.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_BACKSPACE}}},
        {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}},
        {.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}},
    });
    EXPECT_THAT(recorder->notes, ElementsAre("composed tu", "typed 兔", "key 0,0", "back 0,0"));
}

TEST_F(DesktopWindow, MinimisedItRunsNoFramesButTakesPostedWorkAndCanBeClosed)
{
    FrameLoop loop(runtime, window);
    int framesWhenMinimised = 0;
    // Declared out here so that the thread outlives the callback that starts it. As a local of
    // that callback it would be joined there, and would hold up the loop for the whole sleep.
    std::jthread otherThread;
    recorder->scheduleOnce("minimise", 0.05f, [&] {
        push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
        runtime.mainQueue.post([&] {
            // The count is taken in posted work and must equal the final one, so no frame may run
            // after this point.
            framesWhenMinimised = recorder->frames;
            otherThread = std::jthread([&] {
                // Leaves time in which a loop that still ran frames would raise the count.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // The quit event is pushed by posted work, so the loop ends only if it takes work
                // from another thread while minimised.
                runtime.mainQueue.post([] { push({.type = SDL_QUIT}); });
            });
        });
    });
    loop.run();
    EXPECT_GT(framesWhenMinimised, 0);
    EXPECT_EQ(recorder->frames, framesWhenMinimised);
    EXPECT_EQ(application.timesInBackground, 2) << "what came in while it was minimised must be saved too";
}

} // namespace
