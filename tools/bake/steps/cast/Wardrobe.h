#pragma once

#include "bake/core/Atlas.h"
#include "bake/steps/cast/Rig.h"

#include <pugixml.hpp>

#include <deque>
#include <optional>
#include <set>

namespace bake {

inline constexpr double kPixelsPerUnit = 0.7;

// The parts from which characters are put together, and their palette; docs/assets.md has the rules.
// Once made, it may be used from any thread.
class Wardrobe {
public:
    Wardrobe(const std::vector<Path>& partFiles, const Path& paletteFile);

    // One picture of a slot, with the slot's bone at the centre of the untrimmed whole; nothing if no part draws on it.
    // A fault names `origin`.
    std::optional<Trimmed> draw(const Look& look, const Slot& slot, const std::string& picture,
                                const Path& origin) const;

private:
    class Painter;

    void load(const Path& file);

    std::map<std::string, std::string> _palette;
    std::deque<pugi::xml_document> _files;
    std::map<std::string, pugi::xml_node> _drawings; // by id
    std::set<std::string> _partNames;
};

} // namespace bake
