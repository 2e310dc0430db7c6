#pragma once

#include "engine/scene/Sprite.h"
#include "widgets/Modal.h"

namespace tamro {

// The frameless window in which a petted rabbit talks, or a visitor offers an advertisement. One call after creation
// gives it its content. A tap anywhere closes it, unless the content is waiting for something.
class Contact final : public Modal {
public:
    // The rabbit's number, or `kNone` for an offer.
    static Ref<Contact> create(int no) { return make<Contact>(no); }

    explicit Contact(int no) : _no(no) {}

    // A talk from a conversation file; without an index, a random one. If it is missing or malformed, it shows
    // the heart gauge and gives false.
    bool start(const std::string& file);
    bool start(const std::string& file, int index);
    // The heart gauge alone.
    void joy();
    // Says what the petting did, and lights a dot each second until the window closes by itself.
    void closeByItself(float seconds);
    void maxRelationshop();
    void interstital();
    void movie();

    // The host has shown the video, or the interstitial. Each pays, whatever the window shows.
    void PevADOK();
    void PevADOK1();

private:
    struct Offer;
    static const Offer kInterstitial;
    static const Offer kMovie;

    void init() override;

    bool showTalk(const Value::List& talks, int index);
    void addAnswer(const Value& answer, std::string_view name, Vec2 place, Node& question, Node& heart);
    void act(const std::string& clip) const;
    Label& addBalloon(std::string_view picture, std::string words);
    Button& addChoice(std::string_view picture, std::string_view name, Vec2 place);
    void removeChoices();
    Sprite& addHeartGauge(Vec2 place);

    void showOffer(const Offer& offer);
    void payFor(const Offer& offer);
    void concludeOffer(std::string_view textKey);

    int _no;
    const Offer* _offer = nullptr; // the one on show, if any
    Ref<Label> _offerLabel;
};

} // namespace tamro
