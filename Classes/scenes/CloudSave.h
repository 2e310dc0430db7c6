#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// Shows when the game was last copied to the cloud, and offers to copy it or to bring it back. It does not talk to the
// host itself, but follows the events that the host's answers cause.
class CloudSave final : public Scene {
public:
    static Ref<CloudSave> create() { return make<CloudSave>(); }
    static Ref<CloudSave> scene() { return create(); }

    // Builds the buttons and the time, or brings them up to date.
    void showBtn();
    // The wait window.
    void execWindow();
    void showSaveConfirmWindow();
    void showLoadConfirmWindow();

private:
    void init() override;
    void onEnter() override { execWindow(); }

    void addTexts();
    void addEvents();
    void addButton(std::string_view name, std::string_view picture, Vec2 position, std::function<void()> action);
    void openConfirmWindow(std::string_view titleKey, std::string_view descriptionKey, std::function<void()> yes);
};

} // namespace tamro
