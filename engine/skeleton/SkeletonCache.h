#pragma once

#include "engine/core/Service.h"
#include "engine/core/StringMap.h"

#include <memory>

namespace engine {

struct Rig;

class SkeletonCache : public Service<SkeletonCache> {
public:
    // Reads `name`.json and `name`.atlas, once. Null if they cannot be used.
    std::shared_ptr<const Rig> load(std::string_view name);

private:
    StringMap<std::shared_ptr<const Rig>> _rigs;
};

} // namespace engine
