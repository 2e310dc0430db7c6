#pragma once

#include "town/CharaBase.h"

namespace tamro {

// A visitor who wanders the whole field. The sheep and the pomeranian carry balloons that offer an advertisement.
class Friend final : public CharaBase {
public:
    // The clips that every visitor has.
    static constexpr std::array<std::string_view, 6> NAMES{"idle_0", "idle_1", "idle_2", "idle_3", "walk_0", "lose_0"};
    static constexpr const char* kSheep = "sheep";
    static constexpr const char* kPome = "02";

    // `name` is the look: `kSheep`, or `lookOf` a friend's number.
    static Ref<Friend> create(const std::string& name, float scale, bool adOffer)
    {
        return make<Friend>(name, scale, adOffer);
    }

    static std::string lookOf(int id);
    // For `Skeleton::create`.
    static std::string skeletonFiles(std::string_view look);

    Friend(const std::string& name, float scale, bool adOffer);

    // One who keeps to a time of day vanishes outside it, and stays away until the scene is built again.
    void changeTimeColor(int hour) override;
    void startAnimation() override;

    // Each shows, keeps or removes a balloon.
    void showInterstitialBtn();
    void showMovieBtn();
    // Each opens an offer.
    void showInterstital();
    void showMovie();

private:
    struct Offer;
    static const Offer kInterstitial;
    static const Offer kMovie;

    void update(float seconds) override;
    void showOfferBalloon(const Offer& offer);
    void openOffer(const Offer& offer);

    std::string _look;
    bool _adOffer;
};

} // namespace tamro
