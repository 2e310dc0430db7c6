#pragma once

#include "widgets/Modal.h"

namespace tamro {

// The volumes and the language.
class Setting final : public Modal {
public:
    enum VolumeKind { kMusic, kEffects, kVoices, kVolumeKindCount };

    static Ref<Setting> create() { return make<Setting>(); }

    using Modal::createWindow;
    void createWindow();
    // Builds the button anew, at the stored level.
    void showVolumeBtn(int kind);
    void showLanguageBtn();

    // Entries that the window does not offer yet.
    void showReviewBtn();
    void showCloudSaveBtn() {}
    void showSpawnHiddenCharaBtn() {}
    void privacyPolicy() {}

private:
    void addHeading(std::string_view key, float up);
    void addLanguageBtn(int language, std::string name, float right);
    void setVolume(int kind, int level);
};

} // namespace tamro
