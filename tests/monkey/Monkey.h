#pragma once

#include "tests/player/Player.h"

#include <map>

namespace test {

// Plays at random and without patience, and checks the rules as it goes. The seed decides everything: the screen, the
// language, the game's luck and every input.
class Monkey : public Player {
public:
    explicit Monkey(std::uint32_t seed);

    // Throws when a rule is broken.
    void play(int inputs);
    std::string lastInputs() const;

private:
    struct Whim {
        int weight;
        void (Monkey::*act)();
    };

    // Some faults need a lot of one thing and none of another, so the odds change from time to time.
    struct Mood {
        std::vector<Whim> whims;
        bool patient = false;
        bool avoidsExits = false;
    };

    void changeMood();
    void act();
    void pause();
    void goHome();
    void note(std::string input);

    int below(int limit) { return static_cast<int>(_dice() % static_cast<unsigned>(limit)); }
    bool oneIn(int times) { return below(times) == 0; }
    template <class T>
    T oneOf(std::initializer_list<T> choices)
    {
        return choices.begin()[below(static_cast<int>(choices.size()))];
    }

    // Aiming
    engine::Vec2 anywhere();
    engine::Node* chooseControl();
    engine::Vec2 aim(std::string_view gesture);
    void swipe(engine::Vec2 from, engine::Vec2 to, bool fling);

    // Fingers and keys
    void tapControl();
    void tapAnywhere();
    void tapTwice();
    void tapTwoAtOnce();
    void holdControl();
    void dragAnywhere();
    void pinchAnywhere();
    void moveSpareFinger();
    void turnWheel();
    void typeSomething();
    void pressBack();

    // The world around the game
    void idle();
    void sendHostCode();
    void springAFever();
    void jumpClock();
    void changeNetwork();
    void visitBackground();
    void startAgain();

    std::mt19937 _dice;
    Mood _mood;
    std::map<std::string, int> _timesChosen; // by the kind of control
    std::vector<engine::Weak<engine::Node>> _touched;
    std::optional<engine::Vec2> _spareFinger; // stays down across other inputs
    std::deque<std::string> _notes;
    int _inputCount = 0;
};

} // namespace test
