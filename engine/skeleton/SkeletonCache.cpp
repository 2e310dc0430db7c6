/*
 * Loads each skeleton at its first request and shares it afterwards; a failure is stored as null,
 * so its files are not read again.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/skeleton/Rig.h"

#include <fmt/core.h>

namespace engine {

std::shared_ptr<const Rig> SkeletonCache::load(std::string_view name)
{
    auto found = _rigs.find(name);
    if (found == _rigs.end()) {
        std::optional<Rig> rig = readRig(fmt::format("{}.json", name), fmt::format("{}.atlas", name));
        found = _rigs.emplace(name, rig ? std::make_shared<Rig>(std::move(*rig)) : nullptr).first;
    }
    return found->second;
}

} // namespace engine
