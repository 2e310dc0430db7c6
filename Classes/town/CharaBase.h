#pragma once

#include "Prelude.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Button.h"
#include "state/Records.h"

#include <array>
#include <span>

namespace tamro {

class Modal;

// A character that strolls about the field by itself: round its home tower, or from site to site if it has none.
class CharaBase : public Skeleton {
public:
    enum class State { Idle = 0, Walk = 1, Battle = 2, Lose = 4 };

    // The clips that every rabbit has.
    static constexpr std::array<std::string_view, 9> NAMES{"idle_0", "idle_1", "idle_2", "idle_3", "walk_0",
                                                           "walk_1", "walk_2", "lose_0", "tap_0"};

    static constexpr int kIdleClips = 4;

    // Places it on the field and starts its round of pauses and walks.
    void move();
    // The next pause or walk. Until the tutorial has ended there are only pauses.
    void move2(bool walkNow);
    void randomWalk(std::function<void()> arrival);
    // Each gives the next place to walk to; while a walk is unfinished, that is still its target.
    Vec2 getBillPoint();
    Vec2 getRandomPoint();

    // The figures are drawn facing left.
    void flipAction(bool faceRight) { setFlippedX(faceRight); }
    void setState(State state) { _state = state; }
    virtual void changeTimeColor(int hour);
    // Plays one of the clips of the present state.
    virtual void startAnimation() = 0;

    // Brings the view to it, and it stops with a bounce.
    void tap();
    // Adds an unseen button that calls `tap`.
    void setBtn(bool);
    // Each call shows its next clip.
    void collectionTap();
    void win();
    void stay();
    void startBattleAnimation();
    void lose();
    // A bob up and down.
    static Action scaleAction(float total, float step);

protected:
    CharaBase(std::string_view files, float figureScale, std::span<const std::string_view> clips, int homeBuilding);

    // Where characters may walk.
    static constexpr Rect kWalkBox{300, 500, 5700, 3800};

    void init() override;
    void update(float seconds) override;
    virtual void addEvents();

    State state() const { return _state; }
    int homeBuilding() const { return _homeBuilding; }
    bool isOnField() const { return _onField; }
    void enterField(Vec2 position);
    // Plays one of the clips `prefix`0, `prefix`1 and so on.
    void playAny(std::string_view prefix, int count, bool loop = false);

    // Balloons give way to windows.
    bool isWindowOpen() const;
    Button& addBalloon(std::string_view picture, std::string_view name, std::function<void()> handler);

    // Zooms in on it, and it stands still until `move2`.
    void standInView();
    // It stands in front of the window's dimming. When the window closes, it walks on and the zoom goes back to what
    // it is now, so this comes before `standInView`. The window may outlast it.
    void attend(Modal& window, const std::function<void()>& afterwards = {});

private:
    std::span<const std::string_view> _clips;
    std::size_t _clipIndex = 1;
    State _state = State::Idle;
    int _corner = 0; // of the diamond round its home: the one it stands at or walks to
    bool _onField = false;
    int _homeBuilding;
    Vec2 _target;
};

} // namespace tamro
