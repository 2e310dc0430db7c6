#pragma once

#include "widgets/TSprite.h"

namespace tamro {

class Field;

// A tower on the field, with its night light and its coin button. It keeps no copy of the tower's record.
class Buill final : public TSprite {
public:
    static Ref<Buill> create(int site) { return make<Buill>(site); }
    static std::string pictureName(int kind, int grade);

    explicit Buill(int site);

    void addEvents() override;
    void changeTimeColor(int hour) override;
    void setFlippedX(bool flipped) override;

    // These need the tower to be on the field. Its two buttons are its siblings, so that they keep their own order.
    void showDetailBtn();
    void showLabel();
    void showIncomeBtn();
    // Pays whatever has been earned, even nothing.
    void getIncome();
    void showMiniWinddow();

private:
    void init() override;
    void update(float seconds) override;

    Field& field() const;
    Node& addIncomeBtn();
    void removeIncomeBtn();
    void collect();

    int _site;
    float _sinceIncomeCheck = 0;
};

} // namespace tamro
