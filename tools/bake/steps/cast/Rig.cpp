/*
 * Reads the rig and builds from it the look of one character. The constructor keeps the parsed
 * TOML with its bones and slots; lookOf copies the bones and changes the copy, first by the
 * character's kind and then by its own table, so one rig serves many characters. Joints replace
 * earlier ones, turns add up and scales multiply. Tying comes last, because it works from the
 * final place, turn and scale of both the knot and the bone.
 */
#include "bake/steps/cast/Rig.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake {
namespace {

using View = toml::node_view<const toml::node>;

std::vector<std::string> stringsOf(View list)
{
    std::vector<std::string> strings;
    if (const auto* array = list.as_array()) {
        for (const auto& item : *array)
            strings.emplace_back(item.value_or(""));
    }
    return strings;
}

Point pointOf(View pair)
{
    return {pair[0].value_or(0.0), pair[1].value_or(0.0)};
}

Bone readBone(const toml::table& row)
{
    return {.name = required<std::string>(row, "name"),
            .parent = row["parent"].value_or(""),
            .at = pointOf(row["at"]),
            .follows = row["follows"].value_or(""),
            .by = row["by"].value_or(1.0),
            .over = stringsOf(row["over"])};
}

// A slot that gives just its name hangs on the bone of that name and has one picture, also of that
// name.
Slot readSlot(const toml::table& row)
{
    const auto name = required<std::string>(row, "name");
    return {.name = name,
            .bone = row["bone"].value_or(name),
            .pictures = row.contains("pictures") ? stringsOf(row["pictures"]) : std::vector{name},
            .side = row["side"].value_or(""),
            .hidden = row["hidden"].value_or(false),
            .shaded = row["shaded"].value_or(true)};
}

template <class Row>
std::vector<Row> readRows(const toml::table& source, const std::string& key, Row (*read)(const toml::table&))
{
    // An empty list is refused too, which lets lookOf use the first bone without a check.
    if (!source[key].is_array_of_tables())
        throw faultAt(source, "`" + key + "` must be a list of tables");
    std::vector<Row> rows;
    for (const auto& row : *source[key].as_array())
        rows.push_back(read(*row.as_table()));
    return rows;
}

// "name [main [trim [extra]]] [left|right]"
WornPart readPart(const std::string& text, const std::string& fur, const toml::node& origin)
{
    constexpr std::array kRoles{"main", "trim", "extra"};
    auto words = split(text);
    WornPart part{.colours = {{"fur", fur}, {"main", fur}, {"trim", "white"}, {"extra", "gold"}}};
    // The side is taken off first, so that it is not counted as a colour: "scarf red white left"
    // gives the name scarf, main red and trim white, while extra stays gold. A lone "left" is kept
    // as a name.
    if (words.size() > 1 && (words.back() == "left" || words.back() == "right")) {
        part.side = words.back();
        words.pop_back();
    }
    if (words.empty() || words.size() > kRoles.size() + 1)
        throw faultAt(origin, "\"" + text + "\" must be a part's name and up to three colours");
    part.name = words.front();
    // "fur" is replaced here because Painter::colourOf looks up a role just once, and would then
    // seek "fur" itself in the palette.
    for (std::size_t i = 1; i < words.size(); ++i)
        part.colours[kRoles[i - 1]] = words[i] == "fur" ? fur : words[i];
    return part;
}

// Calls `change` with each bone that the table names, and what it gives for it.
void changeBones(std::vector<Bone>& bones, View table, const auto& change)
{
    if (!table.is_table())
        return;
    for (const auto& [name, value] : *table.as_table()) {
        const auto bone = std::ranges::find(bones, name.str(), &Bone::name);
        if (bone == bones.end())
            throw faultAt(value, "the rig has no bone `" + std::string(name.str()) + "`");
        change(*bone, View(value));
    }
}

// A bone's build: where it sits, how it is turned at rest, and how large it and all that it carries are.
void buildBones(std::vector<Bone>& bones, const toml::table& source)
{
    changeBones(bones, source["joints"], [](Bone& bone, View place) { bone.at = pointOf(place); });
    changeBones(bones, source["turns"], [](Bone& bone, View turn) { bone.turn += turn.value_or(0.0); });
    changeBones(bones, source["scales"], [&](Bone& bone, View scale) {
        // One number scales both ways. A list needs two, since a missing one reads as 0 and is
        // refused below.
        const Point factors = scale.is_array() ? pointOf(scale) : Point{scale.value_or(1.0), scale.value_or(1.0)};
        if (factors.x <= 0 || factors.y <= 0)
            throw faultAt(*scale.node(), "a scale must be above 0");
        bone.scale = {bone.scale.x * factors.x, bone.scale.y * factors.y};
    });
}

// Bones that a look ties together hang on this one, and move only as it does. It hangs where they do, and each keeps
// its place at rest.
constexpr std::string_view kKnot = "knot";

void tieBones(std::vector<Bone>& bones, const toml::array& names)
{
    const auto knot = std::ranges::find(bones, kKnot, &Bone::name);
    for (const auto& name : names) {
        const auto bone = std::ranges::find(bones, name.value_or(std::string()), &Bone::name);
        // A shared parent puts both positions in one frame, which the subtraction below needs. A
        // bone that is named twice is refused the second time, as its parent is by then the knot.
        if (bone == bones.end() || knot == bones.end() || bone->parent != knot->parent)
            throw faultAt(name, "only a bone that hangs where the rig's knot does can be tied");
        // Where it sits, seen from the knot.
        const double cos = std::cos(knot->turn * kRadiansPerDegree);
        const double sin = std::sin(knot->turn * kRadiansPerDegree);
        const Point away{bone->at.x - knot->at.x, bone->at.y - knot->at.y};
        // Undoes the knot's turn, then its scale. With the knot at (10, 0), turned by 90 and
        // scaled by 2, a bone at (10, 20) lies 20 below it and ends up at (10, 0).
        bone->at = {(cos * away.x + sin * away.y) / knot->scale.x, (cos * away.y - sin * away.x) / knot->scale.y};
        bone->turn -= knot->turn;
        bone->scale = {bone->scale.x / knot->scale.x, bone->scale.y / knot->scale.y};
        bone->parent = kKnot;
        bone->tied = true;
    }
}

} // namespace

double Look::drawnTurn(const std::string& bone) const
{
    const auto found = std::ranges::find(bones, bone, &Bone::name);
    // A knot that has bones tied to it counts as carrying them, so its turn is not drawn into
    // pictures.
    if (found == bones.end() || std::ranges::count(bones, bone, &Bone::parent) > 0)
        return 0;
    return found->turn;
}

// `_source` has to stay declared before the other two members, as their initialisers read from it.
Rig::Rig(const Path& file)
    : _source(readToml(file)), _bones(readRows(_source, "bones", readBone)),
      _slots(readRows(_source, "slots", readSlot))
{}

Look Rig::lookOf(const toml::table& character) const
{
    const auto& own = tableAt(character, "look");
    const auto& kind = tableAt(_source, std::string("kinds.") + own["kind"].value_or("rabbit"));
    const auto fur = required<std::string>(own, "fur");

    Look look{.bones = _bones, .tempo = own["tempo"].value_or(1.0)};
    if (look.tempo <= 0)
        throw faultAt(own, "`tempo` must be above 0");
    // The kind comes before the character: parts are painted in this order, and the character's
    // joints and clips replace those of the kind.
    for (const toml::table* source : {&kind, &own}) {
        for (const char* list : {"body", "outfit"}) {
            for (const auto& text : stringsOf((*source)[list]))
                look.parts.push_back(readPart(text, fur, *source));
        }
        buildBones(look.bones, *source);
        // Sizes multiply: 1.2 for the kind and 0.5 for the character scale the first bone by 0.6.
        const double size = (*source)["size"].value_or(1.0);
        look.bones.front().scale = {look.bones.front().scale.x * size, look.bones.front().scale.y * size};
        if (const auto* clips = (*source)["clips"].as_table()) {
            for (const auto& [clip, motion] : *clips)
                look.motions[std::string(clip.str())] = motion.value_or("");
        }
    }
    if (const auto* tied = own["tied"].as_array())
        tieBones(look.bones, *tied);
    return look;
}

} // namespace bake
