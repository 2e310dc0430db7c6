#pragma once

#include "bake/core/Io.h"

#include <pugixml.hpp>

#include <array>
#include <deque>
#include <map>
#include <set>

namespace bake {

inline constexpr std::array kLanguages{"en", "ja"};

// One of the pictures that a source file gives.
struct Frame {
    Path source;
    std::string name;                          // without ".png"
    std::set<std::string> tags;                // what `data-if` and `data-unless` test
    std::map<std::string, std::string> values; // what {key} stands for
};

// The frames that the file's `data-frames` lists, or else one that is named after the file.
std::vector<Frame> framesOf(const Path& source);

// The sources below assets/pictures, with the parts and the style sheet that they share; docs/assets.md has the rules.
// Once made, it may be used from any thread.
class Pictures {
public:
    explicit Pictures(const Path& folder);

    // A self-contained SVG document, ready for `renderSvg`.
    std::string compose(const Frame& frame) const;
    std::string compose(std::string svg, const Frame& frame) const;

private:
    void loadStyle(const Path& file);
    void loadParts(const Path& file);
    void addParts(pugi::xml_node root, const Frame& frame) const;
    void embedPictures(pugi::xml_node root, const Frame& frame) const;
    std::string withColours(std::string text, const Path& source) const;

    std::string _style;
    std::map<std::string, std::string> _colours;
    std::deque<pugi::xml_document> _partFiles;
    std::map<std::string, pugi::xml_node> _parts;
    std::map<std::string, Frame> _frames;
};

} // namespace bake
