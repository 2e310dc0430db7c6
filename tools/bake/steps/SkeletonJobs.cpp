/*
 * Builds the animated characters: a skeleton in JSON for each one, and a shared page of pictures
 * with an atlas per character. Each character's job draws the pictures that its look has, keeps
 * only the slots and bones that these need, writes the skeleton and packs the pictures into a file
 * in the work folder. The page job takes those packed files as inputs, places them on one texture
 * and shifts their regions to match. Rig, wardrobe and motions are loaded once and shared
 * read-only by the jobs. The drawings count y downwards, the JSON upwards.
 */
#include "bake/steps/Steps.h"
#include "bake/steps/cast/Clips.h"
#include "bake/steps/cast/Wardrobe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace bake {
namespace {

constexpr int kPadding = 8; // characters are drawn from three levels of mipmaps

struct Troupe {
    const char* folder;
    const char* prefix;
};

constexpr std::array kTroupes{Troupe{"rabbits", "spine/talk_usa_"}, Troupe{"visitors", "spine/talk_"}};

// The sources that all characters share.
struct Studio {
    Rig rig;
    Wardrobe wardrobe;
    toml::table motions;
};

// One character as drawn: only the slots and pictures that it has, and the bones that carry them.
struct Figure {
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Trimmed> regions;
};

std::string regionName(const Slot& slot, const std::string& picture)
{
    return slot.name + "/" + picture;
}

std::vector<Bone> bonesCarrying(const std::vector<Slot>& slots, std::vector<Bone> bones)
{
    std::set<std::string> needed;
    for (const auto& slot : slots)
        needed.insert(slot.bone);
    // Parents must stand before their children in the list. Going backwards, each needed bone
    // marks its parent before the loop reaches it: a slot on the head keeps head, then body, then
    // root in one pass.
    for (auto bone = bones.rbegin(); bone != bones.rend(); ++bone) {
        if (needed.contains(bone->name))
            needed.insert(bone->parent);
    }
    std::erase_if(bones, [&](const Bone& bone) { return !needed.contains(bone.name); });
    return bones;
}

// A map of the plane, with y down as in the drawings.
struct Placement {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    Point at;

    // How the bone, with its pictures, lies in its parent's space at rest.
    static Placement of(const Bone& bone, const Look& look)
    {
        // The picture may already be drawn at an angle, so only the remainder is turned: a bone at
        // 30 degrees drawn at 10 turns by 20. boneJson subtracts the same, and the two must agree
        // or standOver measures another pose than the one written.
        const double turn = (bone.turn - look.drawnTurn(bone.name)) * kRadiansPerDegree;
        return {std::cos(turn) * bone.scale.x, std::sin(turn) * bone.scale.x, -std::sin(turn) * bone.scale.y,
                std::cos(turn) * bone.scale.y, bone.at};
    }

    Point apply(Point point) const { return {a * point.x + c * point.y + at.x, b * point.x + d * point.y + at.y}; }

    // Applies `inner` first.
    Placement operator*(const Placement& inner) const
    {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, apply(inner.at)};
    }
};

// Whether the slot is one of those named, or hangs from a bone of one of those names that no slot has.
bool isAmong(const Slot& slot, const std::vector<std::string>& names, const Figure& figure)
{
    if (std::ranges::count(names, slot.name) > 0)
        return true;
    // Climbs from the slot's bone to the root. A bone's name counts only if no slot of this figure
    // has it: with a slot called head, the name means that slot alone, and otherwise it means all
    // slots below the bone head. Slots without pictures were dropped before, so they do not count.
    for (std::string bone = slot.bone; !bone.empty();) {
        if (std::ranges::count(names, bone) > 0 && std::ranges::count(figure.slots, bone, &Slot::name) == 0)
            return true;
        const auto found = std::ranges::find(figure.bones, bone, &Bone::name);
        bone = found == figure.bones.end() ? "" : found->parent;
    }
    return false;
}

// A bone that stands `over` some slots counts its `at` from the top of their pictures at rest, so that it clears
// whatever this character wears there.
void standOver(Figure& figure, const Look& look, const Path& source)
{
    // Bones are moved in list order, and a moved bone changes the measure of later ones whose
    // chain runs through it.
    for (Bone& bone : figure.bones) {
        if (bone.over.empty())
            continue;
        // Stays infinite if the character wears none of the named slots; the bone then keeps its
        // at.
        double top = INFINITY;
        for (const Slot& slot : figure.slots) {
            if (!isAmong(slot, bone.over, figure))
                continue;
            Placement place; // from the slot's bone to this one's parent
            // Each step up the chain puts the next bone's placement in front, so a point passes
            // through the innermost bone first. The chain must meet the parent of the standing
            // bone; reaching the root without doing so is a fault.
            for (std::string link = slot.bone; link != bone.parent;) {
                const auto found = std::ranges::find(figure.bones, link, &Bone::name);
                if (found == figure.bones.end() || found->parent.empty())
                    throw Fault(source, fmt::format("`{}` stands over `{}`, which does not hang where it does",
                                                    bone.name, slot.name));
                place = Placement::of(*found, look) * place;
                link = found->parent;
            }
            for (const auto& picture : slot.pictures) {
                const Trimmed& drawn = figure.regions.at(regionName(slot, picture));
                // A picture is centred on its bone. In a source 200 pixels high, a box that starts
                // at row 40 has its upper edge 60 pixels above the bone, which is -60 before the
                // division.
                const double left = (drawn.box.x - drawn.sourceWidth / 2.0) / kPixelsPerUnit;
                const double high = (drawn.box.y - drawn.sourceHeight / 2.0) / kPixelsPerUnit;
                const double right = left + drawn.box.width / kPixelsPerUnit;
                const double low = high + drawn.box.height / kPixelsPerUnit;
                // A turned box can have any of its corners on top, so all four are tried; y points
                // down, so the top is the smallest value.
                for (const Point corner : {Point{left, high}, Point{right, high}, Point{left, low}, Point{right, low}})
                    top = std::min(top, place.apply(corner).y);
            }
        }
        if (top < INFINITY)
            bone.at.y += top;
    }
}

Figure drawFigure(const Studio& studio, const Look& look, const Path& source)
{
    Figure figure;
    for (Slot slot : studio.rig.slots()) {
        // The exchange empties the copy's list while the old one is walked, and only the pictures
        // that this look can draw go back in.
        for (const auto& picture : std::exchange(slot.pictures, {})) {
            if (auto drawn = studio.wardrobe.draw(look, slot, picture, source)) {
                figure.regions.emplace(regionName(slot, picture), *std::move(drawn));
                slot.pictures.push_back(picture);
            }
        }
        // slotJson shows the first picture of a slot, so a slot without pictures must not get
        // through.
        if (!slot.pictures.empty())
            figure.slots.push_back(std::move(slot));
    }
    figure.bones = bonesCarrying(figure.slots, look.bones);
    // Needs the slots, regions and bones of the figure, and must be done before the skeleton is
    // written from it.
    standOver(figure, look, source);
    return figure;
}

std::string boneJson(const Bone& bone, const Look& look)
{
    const std::string parent = bone.parent.empty() ? "" : fmt::format(R"(,"parent":"{}")", bone.parent);
    return fmt::format(R"({{"name":"{}"{},"x":{},"y":{},"rotation":{},"scaleX":{},"scaleY":{}}})", bone.name, parent,
                       bone.at.x, -bone.at.y, bone.turn - look.drawnTurn(bone.name), bone.scale.x, bone.scale.y);
}

std::string attachmentJson(const std::string& region, const Trimmed& picture)
{
    const Box& box = picture.box;
    // From the centre of the source to the centre of the trimmed box: a box at 10 and 30 wide in a
    // source 100 wide gives 10 + (30 - 100) / 2 = -25.
    const double x = box.x + (box.width - picture.sourceWidth) / 2.0;
    const double y = box.y + (box.height - picture.sourceHeight) / 2.0;
    return fmt::format(R"({{"region":"{}","x":{:.2f},"y":{:.2f},"width":{:.2f},"height":{:.2f}}})", region,
                       x / kPixelsPerUnit, -y / kPixelsPerUnit, box.width / kPixelsPerUnit,
                       box.height / kPixelsPerUnit);
}

std::string slotJson(const Slot& slot, const Figure& figure)
{
    std::vector<std::string> attachments;
    for (const auto& picture : slot.pictures) {
        const std::string region = regionName(slot, picture);
        attachments.push_back(fmt::format(R"("{}":{})", picture, attachmentJson(region, figure.regions.at(region))));
    }
    const std::string shown = slot.hidden ? "" : fmt::format(R"(,"attachment":"{}")", slot.pictures.front());
    return fmt::format(R"({{"name":"{}","bone":"{}"{},"attachments":{{{}}}}})", slot.name, slot.bone, shown,
                       fmt::join(attachments, ","));
}

std::string skeletonJson(const Figure& figure, const Look& look, const toml::table& motions)
{
    std::vector<std::string> bones;
    std::ranges::transform(figure.bones, std::back_inserter(bones),
                           [&](const Bone& bone) { return boneJson(bone, look); });
    std::vector<std::string> slots;
    std::ranges::transform(figure.slots, std::back_inserter(slots),
                           [&](const Slot& slot) { return slotJson(slot, figure); });
    std::vector<std::string> clips;
    for (const auto& [clip, name] : look.motions) {
        const auto* motion = motions[name].as_table();
        if (!motion)
            throw faultAt(motions, "there is no motion `" + name + "`");
        clips.push_back(fmt::format(R"("{}":{})", clip, clipJson(*motion, look.tempo, figure.bones, figure.slots)));
    }
    return fmt::format("{{\"bones\":[\n{}],\n\"slots\":[\n{}],\n\"clips\":{{\n{}}}}}\n", fmt::join(bones, ",\n"),
                       fmt::join(slots, ",\n"), fmt::join(clips, ",\n"));
}

// All characters share one page of pictures, so that software GL can draw neighbours in one call.
constexpr std::string_view kCastPage = "cast.png";

// Where a character's own pictures wait for the page, packed together as they will lie on it.
struct Packed {
    Path image;
    Path places;

    // Both addCharacter and addPage build this from the plan and the name, which is how they agree
    // on the files.
    Packed(const Plan& plan, const std::string& name)
        : image(plan.work / (name + ".png")), places(plan.work / (name + ".places.toml"))
    {}
};

void writePacked(const Figure& figure, const Packed& packed)
{
    std::map<std::string, Bitmap> bitmaps;
    for (const auto& [name, picture] : figure.regions)
        bitmaps[name] = picture.bitmap;
    const Atlas atlas = pack(bitmaps, kPadding);

    toml::table places;
    // writePage reads these four numbers by index, so their order is part of the format.
    for (const auto& [name, box] : atlas.places)
        places.insert(name, toml::array{box.x, box.y, box.width, box.height});
    writePng(packed.image, atlas.texture);
    std::ostringstream text;
    text << places;
    writeFile(packed.places, text.str());
}

void addCharacter(Plan& plan, const std::shared_ptr<const Studio>& studio, std::vector<Path> inputs,
                  const std::string& name, const Path& source, const toml::table& character)
{
    const Path skeleton = plan.resources / (name + ".json");
    const Packed packed(plan, name);
    // The look is worked out while planning, so a fault that lookOf raises stops the bake before
    // any job runs. The job holds the studio by shared pointer, as it runs after addSkeletonJobs
    // has returned.
    const auto run = [=, look = studio->rig.lookOf(character)] {
        const Figure figure = drawFigure(*studio, look, source);
        writeFile(skeleton, skeletonJson(figure, look, studio->motions));
        writePacked(figure, packed);
    };
    inputs.push_back(source);
    plan.add(
        {.name = name, .inputs = std::move(inputs), .outputs = {skeleton, packed.image, packed.places}, .run = run});
}

// Each character's pictures keep their places among themselves, whose sides are whole blocks of mipmaps, so the page
// needs no padding of its own and every level of it is as the character's own would be.
void writePage(const std::vector<std::pair<std::string, Packed>>& cast, const Path& page, const Path& resources)
{
    std::map<std::string, Bitmap> pictures;
    for (const auto& [name, packed] : cast)
        pictures[name] = readPng(packed.image);
    const Atlas atlas = pack(pictures, 0);
    writePng(page, atlas.texture);

    for (const auto& [name, packed] : cast) {
        const Box& at = atlas.places.at(name);
        std::vector<std::string> regions;
        for (const auto& [region, place] : readToml(packed.places)) {
            const auto& box = *place.as_array();
            const auto number = [&box](std::size_t index) { return box[index].value_or(0); };
            // Moves the region by the place of its character's block: a block at (256, 0) and a
            // region at (8, 16) give (264, 16).
            regions.push_back(fmt::format(R"("{}":[{},{},{},{}])", region.str(), at.x + number(0), at.y + number(1),
                                          number(2), number(3)));
        }
        writeFile(resources / (name + ".atlas"),
                  fmt::format("{{\"image\":\"{}\",\"regions\":{{\n{}}}}}\n", kCastPage, fmt::join(regions, ",\n")));
    }
}

void addPage(Plan& plan, const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, Packed>> cast;
    std::vector<Path> inputs;
    const Path page = plan.resources / "spine" / kCastPage;
    std::vector<Path> outputs{page};
    for (const auto& name : names) {
        const Packed& packed = cast.emplace_back(name, Packed(plan, name)).second;
        inputs.insert(inputs.end(), {packed.image, packed.places});
        outputs.push_back(plan.resources / (name + ".atlas"));
    }
    plan.add({.name = "spine/cast",
              .inputs = std::move(inputs),
              .outputs = std::move(outputs),
              .run = [cast, page, resources = plan.resources] { writePage(cast, page, resources); }});
}

} // namespace

void addSkeletonJobs(Plan& plan)
{
    const Path folder = plan.assets / "cast";
    const Path rig = folder / "rig.toml";
    const Path palette = folder / "palette.toml";
    const Path motions = folder / "motions.toml";
    auto shared = listFiles(folder / "parts", ".svg");
    const auto studio = std::make_shared<const Studio>(Studio{Rig(rig), Wardrobe(shared, palette), readToml(motions)});
    // Added only now, because the wardrobe above takes the SVG parts alone. With these in each
    // job's inputs, a change to one shared source concerns all characters.
    shared.insert(shared.end(), {rig, palette, motions});

    std::vector<std::string> names;
    for (const auto& troupe : kTroupes) {
        for (const auto& source : listFiles(folder / troupe.folder, ".toml")) {
            const toml::table character = readToml(source);
            const std::string name = troupe.prefix + required<std::string>(character, "id");
            addCharacter(plan, studio, shared, name, source, character);
            names.push_back(name);
        }
    }
    addPage(plan, names);
}

} // namespace bake
