#pragma once

#include "Prelude.h"
#include "engine/Application.h"

namespace tamro {

// Starts the game, saves it when it goes to the background, and takes it down again when destroyed.
class AppDelegate final : public Application {
public:
    static constexpr std::string_view kTitle = "Tamro";

    ~AppDelegate() override;

    SurfaceAttributes surfaceAttributes() const override;
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void whileInBackground() override;
};

} // namespace tamro
