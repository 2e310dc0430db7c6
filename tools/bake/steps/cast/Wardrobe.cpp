/*
 * Loads SVG drawings and a palette, then paints pictures of characters from them. Loading indexes
 * the elements that have an id, in which part, picture and layer are joined by dots. To draw, the
 * matching elements of the character's parts are copied layer by layer, given real colours and
 * rendered to bitmaps, which are then shaded and stacked. Uses are looked up only at drawing time,
 * so a part may use a drawing from a file that is loaded later.
 */
#include "bake/steps/cast/Wardrobe.h"

#include "bake/core/Svg.h"
#include "bake/steps/cast/Shading.h"

#include <fmt/core.h>

#include <sstream>

namespace bake {
namespace {

constexpr int kReach = 280; // how far a drawing may stretch from its bone
constexpr double kOutlineWidth = 7;

// A group of drawings, and the width of the lines that they get unless they say otherwise.
struct Layer {
    const char* suffix;
    double lineWidth;
};

constexpr Layer kUnder{".under", kOutlineWidth};
constexpr Layer kOutline{".shape", 2 * kOutlineWidth}; // the fill covers its inner half
// Takes the same drawings as kOutline but adds no line to them, so that rendered alone it gives
// the area that the skin may cover.
constexpr Layer kFill{".shape", 0};
constexpr Layer kMarks{".mark", 0};
constexpr Layer kPaint{".paint", 5};
constexpr Layer kOver{"", kOutlineWidth};

// Assigning to an attribute that does not exist has no effect in pugixml, so a missing one is
// added first.
pugi::xml_attribute attributeOf(pugi::xml_node node, const char* name)
{
    const auto attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

// Puts a wider copy in ink behind the node, so that its shapes or strokes share one outline.
void outline(pugi::xml_node node, const std::string& ink)
{
    // A stroke of 5 gets a copy 18 wide, which shows 6.5 on each side. The copy goes before the
    // node, a place that the loop in resolve has already passed, so it is not outlined again.
    const auto behind = node.parent().insert_copy_before(node, node);
    attributeOf(behind, "stroke") = ink.c_str();
    attributeOf(behind, "stroke-width") = node.attribute("stroke-width").as_double() + 2 * kOutlineWidth - 1;
    if (!node.attribute("stroke"))
        attributeOf(node, "stroke") = "none";
}

} // namespace

// Draws the layers of one picture of one character.
class Wardrobe::Painter {
public:
    Painter(const Wardrobe& wardrobe, const Look& look, const Slot& slot, const std::string& picture,
            const Path& origin)
        : _wardrobe(wardrobe), _look(look), _slot(slot), _picture(picture), _origin(origin)
    {}

    std::optional<Bitmap> render(std::initializer_list<Layer> layers) const
    {
        pugi::xml_document document;
        // Layers are the outer loop, so that the marks of all parts lie above the fills of all
        // parts. Within a layer, later parts cover earlier ones.
        for (const auto& layer : layers) {
            for (const auto& part : _look.parts)
                addDrawing(document, part, layer);
        }
        if (!document.first_child())
            return std::nullopt;
        std::ostringstream drawings;
        document.print(drawings, "", pugi::format_raw);
        // The bone sits at the centre of the canvas. SVG applies the rightmost transform first, so
        // a right-hand picture is mirrored before it is turned: without a turn, a point 10 to the
        // right of the bone lands at 270 of 560.
        return renderSvg(
            fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}">)svg"
                        R"svg(<g transform="translate({1} {1}) rotate({2}) scale({3} 1)" stroke-linecap="round" )svg"
                        R"svg(stroke-linejoin="round">{4}</g></svg>)svg",
                        2 * kReach, kReach, _look.drawnTurn(_slot.bone), _slot.side == "right" ? -1 : 1,
                        drawings.str()),
            _origin, kPixelsPerUnit);
    }

private:
    void addDrawing(pugi::xml_node parent, const WornPart& part, const Layer& layer) const
    {
        // An unknown part is a fault, but a known part that lacks this picture or layer is
        // skipped.
        if (!_wardrobe._partNames.contains(part.name))
            throw Fault(_origin, "there is no part `" + part.name + "`");
        const auto drawing = _wardrobe._drawings.find(part.name + "." + _picture + layer.suffix);
        const bool isOnThisSide = part.side.empty() || (part.side == "left") == (_slot.side == "left");
        if (drawing == _wardrobe._drawings.end() || !isOnThisSide)
            return;
        auto group = parent.append_child("g");
        group.append_attribute("fill") = "main";
        group.append_attribute("stroke") = "ink";
        group.append_attribute("stroke-width") = layer.lineWidth;
        group.append_copy(drawing->second);
        resolve(group, part);
    }

    // Turns a copy of a drawing into plain SVG.
    void resolve(pugi::xml_node node, const WornPart& part) const
    {
        // One drawing can be copied into a document several times, so its id is dropped. A use is
        // expanded before the children are visited, so that what it brings in is coloured and
        // expanded as well.
        node.remove_attribute("id");
        if (std::string_view(node.name()) == "use")
            expandUse(node);
        for (auto paint : {node.attribute("fill"), node.attribute("stroke")}) {
            if (paint)
                paint = colourOf(paint.value(), part).c_str();
        }
        for (const auto child : node.children())
            resolve(child, part);
        if (std::string_view(node.attribute("class").value()) == "outlined")
            outline(node, colourOf("ink", part));
    }

    void expandUse(pugi::xml_node use) const
    {
        const std::string id = replaceAll(use.attribute("href").value(), "#", "");
        const auto used = _wardrobe._drawings.find(id);
        if (used == _wardrobe._drawings.end())
            throw Fault(_origin, "a part uses `" + id + "`, which is not drawn anywhere");
        use.set_name("g");
        use.append_copy(used->second);
    }

    std::string colourOf(std::string name, const WornPart& part) const
    {
        // A name goes through the part's roles and then the palette: "trim" may become "white",
        // whose palette entry is returned. "ink" is not a role and goes straight to the palette.
        if (const auto role = part.colours.find(name); role != part.colours.end())
            name = role->second;
        if (name == "none" || name.starts_with('#'))
            return name;
        const auto colour = _wardrobe._palette.find(name);
        if (colour == _wardrobe._palette.end())
            throw Fault(_origin, fmt::format("`{}` needs the colour `{}`, which the palette lacks", part.name, name));
        return colour->second;
    }

    // These are references, so a painter must not outlive the draw call that makes it.
    const Wardrobe& _wardrobe;
    const Look& _look;
    const Slot& _slot;
    const std::string& _picture;
    const Path& _origin;
};

Wardrobe::Wardrobe(const std::vector<Path>& partFiles, const Path& paletteFile)
{
    for (const auto& [name, colour] : readToml(paletteFile))
        _palette.emplace(name.str(), colour.value_or(""));
    for (const auto& file : partFiles)
        load(file);
}

void Wardrobe::load(const Path& file)
{
    // The indexed nodes are handles into this document, so it has to live as long as they are
    // used.
    auto& document = _files.emplace_back();
    if (const auto parsed = document.load_file(file.c_str()); !parsed)
        throw Fault(file, fmt::format("{} at byte {}", parsed.description(), parsed.offset));
    for (const auto& found : document.select_nodes("//*[@id]")) {
        const std::string id = found.node().attribute("id").value();
        if (!_drawings.emplace(id, found.node()).second)
            throw Fault(file, "`" + id + "` is drawn twice");
        if (const auto dot = id.find('.'); dot != std::string::npos)
            _partNames.insert(id.substr(0, dot));
    }
}

std::optional<Trimmed> Wardrobe::draw(const Look& look, const Slot& slot, const std::string& picture,
                                      const Path& origin) const
{
    const Painter painter(*this, look, slot, picture, origin);
    auto under = painter.render({kUnder});
    auto edge = painter.render({kOutline});
    auto over = painter.render({kOver});

    std::optional<Bitmap> skin;
    // The fill alone serves as the mask that cuts off marks and paint where they run past the
    // shape.
    if (const auto fill = painter.render({kFill})) {
        skin = painter.render({kFill, kMarks, kPaint});
        if (skin)
            clipTo(*skin, *fill);
        if (skin && over)
            castShadow(*skin, *over);
    }

    std::optional<Bitmap> whole;
    // From bottom to top. Each layer is shaded before it is merged, so that its own edge gets a
    // crescent; the ink outline is left as drawn.
    for (auto* layer : {&under, &edge, &skin, &over}) {
        if (!*layer)
            continue;
        if (slot.shaded && layer != &edge)
            shadeFarEdge(**layer);
        if (whole)
            layOver(*whole, **layer);
        else
            whole = std::move(*layer);
    }
    return whole ? std::optional(trim(*whole)) : std::nullopt;
}

} // namespace bake
