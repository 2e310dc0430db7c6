#pragma once

#include "Prelude.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "state/Records.h"
#include "town/TutorialCue.h"

#include <string>
#include <vector>

namespace tamro {

class Field;
class Modal;

// The game screen: the field, the controls around it, and every window that opens over them. It keeps no game state.
class Main final : public Scene {
public:
    static Ref<Main> create() { return make<Main>(); }
    static Ref<Scene> createScene() { return create(); }
    // Null while another scene runs.
    static Main* running();

    Field& field() const { return *_field; }

    // The frame (Main.cpp)

    // Without `all`, only the button layer and the field's own buttons.
    void invisibleBtn(bool all);
    void visibleBtn(bool all);
    void rabitRelationship();

    // The tap button (MainTap.cpp)

    void showTapBtn();
    void spawnRabit();
    // One tap, of a finger or of the burst. Unlike the repeats of a hold, the tutorial counts it.
    void Lianji();
    // Switches between the small and the screen-wide button.
    void transForm();

    // Fever (MainFever.cpp, MainFeverResult.cpp)

    // Builds the gauge on the first call, and brings it up to date on every call.
    void showFeverBtn();
    static Vec2 getFeverBtnPos();
    void moveFeverBtn(bool toBase);
    void ShowFeverWindow();
    void startFever();
    // The fever that follows a video, with its burst of automatic taps.
    void PevADOK1();
    // Pays the last fever's coins and population a second time.
    static void PevADOK();
    void showPlayMovieWindow();
    void ShowShiPinFeverWindow();

    // Building and dismantling (MainLottery.cpp)

    void showBuildMenu();
    // Draws and places the tower that has just been paid for.
    void showSelectBuillding(int site);
    // Shows the end of a tower that has just been dismantled.
    void deleteSelectBuillding(BuillStruct building);

    // The tutorial (MainTutorial.cpp). While step N is on screen, the state is N + 1.

    // Runs the step whose number is the present state.
    void tutorial();
    // For the control that starts a step: runs it if the tutorial is waiting for it. See TutorialCue.h.
    static void continueTutorialAt(int step);
    Layer& showMask(Vec2 position, float scale, int globalOrder, int opacity);
    // Counts a tap while the guide explains the tap button.
    void tutorial18();
    void showTutirialEndWindow();

    // Sharing and consent, which no control offers yet (MainSharing.cpp)

    void showFinder();
    void snapShot() {}
    void screenShot();
    void screenShotShareWindow(const std::string& path);
    void showNotificationConfirmWindow();
    void showZelkPopupImageWindow() {}

private:
    struct TutorialStep;
    using ResultWindow = void (Main::*)();

    void init() override;
    void update(float seconds) override;
    bool keyPressed(Key key) override;

    void showControls();
    void setControlsVisible(bool visible, bool all);
    void enableHeader(bool enabled);
    void goBack();

    static Vec2 tapBtnPlace();
    void resumeBurst();
    void continueBurst(float seconds);
    void tapOnce();
    void payFeverTap();

    Button& feverGauge();
    void showFeverWait(Label& wait);
    void showFeverBanner();
    void beginFever(ResultWindow showResult);
    void watchFever(ResultWindow showResult);
    bool isInConversation() const;
    static int feverCoinsPerTap();
    Modal& openFeverResult();

    Modal& openSiteStage(int site);
    void showLotteryResult(Modal& stage, Node& building, int kind);

    void clearTutorialStep(const TutorialStep& next);
    void showTutorialStep(const TutorialStep& step);
    void raiseForTutorial(Node* control);
    void closeTutorialWindow();
    void continueTutorialOnClose(int windowTag);
    void pointAtLvupBonus();

    Ref<Field> _field;
    int _lastHour = 0;
    int _tutorial18Count = 0;
    bool _tapBtnLarge = false;
    Weak<Modal> _feverWindow;
    float _chainTime = 0; // towards the next automatic tap
    int _chainCount = 0;
    std::vector<Weak<Node>> _raisedControls; // by the tutorial step on screen
};

} // namespace tamro
