#pragma once

#include "state/Singleton.h"

#include <functional>

namespace tamro {

enum class DeviceTimeCheckerResult { Unknown = 0, OK = 1, NG = 2 };

// Compares the device's clock with the time service, so that setting the clock forward earns no rewards.
class DeviceTimeChecker : public Singleton<DeviceTimeChecker> {
public:
    // `callback` is called exactly once, later, on the main thread. It may outlive whoever asked.
    void check(std::function<void(DeviceTimeCheckerResult)> callback);
};

} // namespace tamro
