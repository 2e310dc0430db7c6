#pragma once

#include "engine/ui/EditBox.h"
#include "widgets/Modal.h"

namespace tamro {

// Lets the player name a rabbit. It opens inside that rabbit's card.
class EditName final : public Modal, public EditBoxDelegate {
public:
    static Ref<EditName> create(int no) { return make<EditName>(no); }

    explicit EditName(int no) : _no(no) {}

    // The flag has no effect.
    void showWindow(bool);
    std::string getDefaultName() const;

    void editBoxEditingDidBegin() override;
    void editBoxEditingDidEnd() override;
    void editBoxTextChanged(const std::string& text) override;
    void editBoxReturn() override;

private:
    void change(const std::string& name);
    void refuse(std::string characters);

    int _no;
    Vec2 _middle;
};

} // namespace tamro
