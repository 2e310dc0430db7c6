#pragma once

#include "widgets/Modal.h"

namespace tamro {

// Says why the clock check failed. Only its own buttons close it.
class Error final : public Modal {
public:
    enum Code { ErrorCodeNetwork = 0, ErrorCodeDeviceTime = 1 };

    static Ref<Error> create() { return make<Error>(); }

    void showWindow(Code code);
};

// Checks the device's clock, then runs `action`; or runs `refused`, if given, and opens the error window on the running
// scene. The answer is dropped if by then `asker` has left the stage or is a window that is closing.
void withClockChecked(Node& asker, std::function<void()> action, std::function<void()> refused = {});

} // namespace tamro
