#pragma once

#include "widgets/Modal.h"

namespace tamro {

// The card of five stamps, one of which may be taken on each UTC day once the device's clock has been confirmed.
class LoginBonus final : public Modal {
public:
    static Ref<LoginBonus> create() { return make<LoginBonus>(); }

    using Modal::createWindow;
    void createWindow();
    void offerDouble();

private:
    void init() override;

    void addCard();
    void addPresent();
    void addButtons();
    void ask(int multiplier);
    void receive(int multiplier);
    void showVideoWait();

    Ref<Sprite> _card;
    Ref<Label> _amount;
    Ref<Button> _receiveBtn;
    Ref<Button> _doubleBtn;
    Vec2 _buttonsAt;
};

} // namespace tamro
