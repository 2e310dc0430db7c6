#pragma once

#include "tests/player/Player.h"

#include <map>
#include <span>

namespace test {

inline constexpr float kBetweenTaps = 0.1f;

// What a player does at one step of the tutorial.
struct TutorialMove {
    int step;
    // The name of the node to tap, or its picture's. Empty where the step passes by itself.
    std::string_view control;
    // The longest that the control takes to be ready, counted from the move before.
    float readyWithin = 1;
    int taps = 1;
};

std::span<const TutorialMove> tutorialMoves();

// The move's control, if its step is on screen and a finger can reach it.
engine::Node* readyControl(const Player& player, const TutorialMove& move);

// Taps through the opening story, to the tutorial's first step.
void playStory(Player& player);

// Plays all the steps by touches. `look` is called at each, before the first tap; the control is null if there is none.
// `tapOnce` taps a control once, in place of a tap at its middle.
void playTutorial(Player& player, const std::function<void(const TutorialMove&, engine::Node* control)>& look = {},
                  const std::function<void(const TutorialMove&, engine::Node& control)>& tapOnce = {});

// For a game that cannot be looked into: where to tap at each step, the story being step 0. It finds that out by
// playing a game of its own, on a screen of that shape.
std::map<int, engine::Vec2> rehearseFirstRun(engine::Size screen);

} // namespace test
