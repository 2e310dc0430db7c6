#pragma once

#include "engine/core/Geometry.h"
#include "town/Main.h"

#include <optional>

namespace tamro {

// What one step of the tutorial does and shows. Places are on the screen.
struct Main::TutorialStep {
    // Darkness with a hole in it. No touch gets through either. The hole is kept centred on the step's target, or on
    // the node named by `on`, from the moment that it is there; until then, and for a step with neither, it is at
    // `place`. It is widened beyond `scale` where that would leave a corner of the node out, unless it lies whole on
    // the raised target.
    struct Spotlight {
        Vec2 place;
        float scale = 1;
        int globalOrder = 0;
        int opacity = 200;
        std::string_view on; // what the step shows, where that is not what the player is to tap

        static Spotlight onRightButton();
    };
    struct Pointer {
        Vec2 place;
        float rotation = 0;
        bool upsideDown = false;
        int blinks = 20;

        void addTo(Node& mask) const;
    };
    struct Guide {
        Vec2 place;
        float scale = 1;
        std::string_view speech; // a text's key
        Vec2 balloon;            // from the guide's feet
        bool onScene = false;    // and not in the mask, so that it can stay from one step to the next

        static Guide small(std::string_view speech);
        static Guide large(std::string_view speech);
        void addTo(Node& parent) const;
    };
    // A picture with a text at its foot.
    struct Card {
        int picture = 0;
        Vec2 place;
        std::string_view text;

        void addTo(Node& mask) const;
    };

    // From 1 to `kLastTutorialState` (MainTutorialSteps.cpp).
    static TutorialStep numbered(int number);

    using Chapter = std::vector<TutorialStep>;
    static Chapter firstRabit();
    static Chapter firstTower();
    static Chapter firstWorker();
    static Chapter firstLevel();
    static Chapter petting();
    static Chapter farewell();

    std::function<void(Main&)> onEntry;
    std::optional<Spotlight> spotlight;
    bool dimmed = false; // darkness without a hole
    std::optional<Card> card;
    std::optional<Guide> guide;
    std::optional<Pointer> pointer;
    bool okButton = false;

    // What is raised above the darkness for the player to use: a node found by its name anywhere in the scene, or
    // children of the scene or its button layer.
    std::string_view target;
    std::vector<int> targetTags;
};

} // namespace tamro
