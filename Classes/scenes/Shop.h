#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

#include <string>

namespace tamro {

// The item shop, where gold buys coins. Its list is empty so far, and no screen opens it.
class Shop final : public Scene {
public:
    // With 1, the list starts at its end.
    static Ref<Shop> create(int no) { return make<Shop>(no); }

    explicit Shop(int no) : _startsAtEnd(no == 1) {}

    // Asks whether to buy the item.
    void confirm(int item);
    // The terms of use, in a window.
    void kiyakuWebView();
    // The store's help on refunds, in the browser.
    static void refundWebView();
    void onRestoreComplete(bool, const std::string&) {}

private:
    void init() override;
    bool keyPressed(Key key) override;

    bool _startsAtEnd;
};

} // namespace tamro
