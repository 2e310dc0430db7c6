#pragma once

#include "bake/core/Toml.h"

#include <map>
#include <numbers>

namespace bake {

// Turns are in degrees.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// In skeleton units, with y pointing down as it does in the drawings.
struct Point {
    double x = 0;
    double y = 0;
};

struct Bone {
    std::string name;
    std::string parent;
    Point at;
    double turn = 0; // clockwise degrees at rest
    Point scale{1, 1};
    std::string follows; // a bone whose turns this one repeats, times `by`
    double by = 1;
    bool tied = false;             // it hangs on the knot, and moves only with it
    std::vector<std::string> over; // slots from the top of whose pictures `at` counts
};

struct Slot {
    std::string name;
    std::string bone;
    std::vector<std::string> pictures;
    std::string side; // "left", "right" or nothing
    bool hidden = false;
    bool shaded = true;
};

// A part as one character wears it.
struct WornPart {
    std::string name;
    std::string side;                           // nothing for both
    std::map<std::string, std::string> colours; // what "fur", "main", "trim" and "extra" stand for
};

// A character's `[look]`, together with all that it takes from its kind.
struct Look {
    std::vector<WornPart> parts;
    std::vector<Bone> bones;
    std::map<std::string, std::string> motions; // by clip name
    double tempo = 1;

    // A bone that carries no others has its turn drawn into its pictures, which keeps their boxes tight, and is
    // itself left straight; these are the degrees by which its pictures are turned.
    double drawnTurn(const std::string& bone) const;
};

// The bones and slots of assets/cast/rig.toml, and the kinds of character that are built on them.
class Rig {
public:
    explicit Rig(const Path& file);

    const std::vector<Slot>& slots() const { return _slots; }
    Look lookOf(const toml::table& character) const;

private:
    toml::table _source;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

} // namespace bake
