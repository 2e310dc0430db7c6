#pragma once

#include "engine/core/Service.h"

#include <string>

namespace engine {

// Hands an address to the device's browser or store.
class UrlOpener : public Service<UrlOpener> {
public:
    virtual ~UrlOpener() = default;

    // Any other kind of address, which might start a program or open a local file, is refused.
    void open(const std::string& url);

private:
    virtual void launch(const std::string& url) = 0;
};

class SystemUrlOpener final : public UrlOpener {
    void launch(const std::string& url) override;
};

} // namespace engine
