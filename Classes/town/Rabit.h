#pragma once

#include "town/CharaBase.h"

namespace tamro {

// A rabbit on the field: a worker that strolls round its tower and now and then asks to be petted, or a newcomer on
// its way into one.
class Rabit final : public CharaBase {
public:
    static constexpr int kNewcomer = 99;

    static Ref<Rabit> create(int no, int homeBuilding, float scale) { return make<Rabit>(no, homeBuilding, scale); }
    // For `Skeleton::create`.
    static std::string skeletonFiles(int no);

    Rabit(int no, int homeBuilding, float scale);

    // Walks in from the edge of the world, adds one to the population, and is gone.
    void goTo(int site);
    // Shows, keeps or removes the heart balloon.
    void showRelationshipBtn();
    // Petting: opens the conversation window.
    void skinship();
    void emotion(std::string_view clip) { play(clip, /*loop=*/false); }
    void startAnimation() override;
    // Walks on and on without a pause.
    void loopRandomWalk();

private:
    void update(float seconds) override;
    void addEvents() override;

    bool wantsBalloon() const;

    int _no;
    std::string _balloonName;
};

} // namespace tamro
