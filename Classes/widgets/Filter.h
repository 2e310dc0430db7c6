#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// Dims everything behind it. A new one turns the earlier ones clear, so that the screen is not dimmed twice.
class Filter : public Layer {
public:
    static constexpr int kOpacity = 200;

    static Ref<Filter> create() { return make<Filter>(); }

    Filter() : Layer(kBlack, kOpacity) {}

protected:
    void init() override;
    void onExit() override;

private:
    void grayOn();
};

} // namespace tamro
