#pragma once

#include "engine/scene/Cutout.h"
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
    // The name of what the step's light is on, where that is not the control: such a step waits for an OK.
    std::string_view lit;
};

std::span<const TutorialMove> tutorialMoves();

// The move's control, if its step is on screen and a finger can reach it.
engine::Node* readyControl(const Player& player, const TutorialMove& move);

// The darkness of the step's spotlight, if it has one that is open. Its stencil is the hole.
const engine::Cutout* openLight(const Player& player);

// How the step's light misses what it is on, or nothing where it does not. The light is to be centred on it, so that a
// tap at its middle goes there, and to leave none of its corners in the dark or under the rim drawn round the hole, as
// the pictures of both are drawn: it may have narrowed, or the screen's edge may cut its ring, but not to less than
// that. A control that is raised over the darkness and covers the whole light is lit whole itself.
std::string lightFault(const Player& player, const TutorialMove& move, engine::Node* control);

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
