/*
 * Adds the jobs that draw SVG pictures, either as loose files or as frames of a packed sheet, and
 * draws previews outside of any plan. Each source is split into frames, and each frame is composed
 * into a full SVG document while the plan is made, so the drawing jobs need only that text. Sheets
 * take two stages: one job per frame writes a PNG into the work folder, then one job trims and
 * packs these into a texture with a property list of their places. Localised sources are composed
 * once per language, with the language as a tag on the frame.
 */
#include "bake/core/Atlas.h"
#include "bake/core/Pictures.h"
#include "bake/core/Svg.h"
#include "bake/core/Toml.h"
#include "bake/steps/Steps.h"

#include <algorithm>

namespace bake {
namespace {

// Sheets can share a folder below pictures, since the work folder is named after the sheet.
// Without a language the frames keep their own tags alone.
struct Sheet {
    const char* name;
    const char* folder;
    int padding;
    const char* language = nullptr;
};

constexpr int kInterfacePadding = 8;
constexpr int kFieldPadding = 16; // the field zooms out until its pictures are a tenth of their size

constexpr std::array kSheets{
    Sheet{"main3", "main3", kFieldPadding},
    Sheet{"main4", "main4", kFieldPadding},
    Sheet{"main5", "main5", kFieldPadding},
    Sheet{"main2", "main2", kFieldPadding},
    Sheet{"main1", "main1", kInterfacePadding},
    Sheet{"main0", "main0", kInterfacePadding},
    Sheet{"image_en", "localised", kInterfacePadding, "en"},
    Sheet{"image_ja", "localised", kInterfacePadding, "ja"},
};

// The composed document is the recipe, so a change to a part redraws only the pictures that use it.
void addDrawing(Plan& plan, const Pictures& pictures, const Frame& frame, const Path& output)
{
    const std::string svg = pictures.compose(frame);
    // Only .jpg is written as JPEG; any other extension gives a PNG.
    const auto write = output.extension() == ".jpg" ? writeJpeg : writePng;
    plan.add({.name = frame.source.lexically_relative(plan.assets).string() + " > " + frame.name,
              .outputs = {output},
              .run = [=, source = frame.source] { write(output, renderSvg(svg, source)); },
              .recipe = svg});
}

void writeSheet(const std::vector<Path>& drawings, int padding, const Path& texture, const Path& plist)
{
    std::map<std::string, Trimmed> frames;
    std::map<std::string, Bitmap> bitmaps;
    for (const auto& drawing : drawings) {
        const std::string name = drawing.filename().string();
        frames[name] = trim(readPng(drawing));
        // frames keeps the box and the source size, which are needed below, while the pixels move
        // to the packer's map.
        bitmaps[name] = std::move(frames[name].bitmap);
    }
    const Atlas atlas = pack(bitmaps, padding);

    // The offsets say where the trimmed frame lay in its source: a 100 by 80 drawing with ink only
    // from (10, 20) to (40, 60) is stored as 30 by 40, with offsets 10 and 20 and the source size
    // 100 by 80.
    toml::table entries;
    for (const auto& [name, frame] : frames) {
        const Box& place = atlas.places.at(name);
        entries.insert(name, toml::table{{"x", place.x},
                                         {"y", place.y},
                                         {"width", place.width},
                                         {"height", place.height},
                                         {"offsetX", frame.box.x},
                                         {"offsetY", frame.box.y},
                                         {"sourceWidth", frame.sourceWidth},
                                         {"sourceHeight", frame.sourceHeight}});
    }
    writePng(texture, atlas.texture);
    writePlist(plist, toml::table{{"frames", std::move(entries)}});
}

void addSheet(Plan& plan, const Pictures& pictures, const Sheet& sheet)
{
    std::vector<Path> drawings;
    for (const auto& source : listFiles(plan.assets / "pictures" / sheet.folder, ".svg")) {
        for (auto& frame : framesOf(source)) {
            if (sheet.language)
                frame.tags.insert(sheet.language);
            // These PNGs are outputs of the drawing jobs and inputs of the sheet's job below.
            addDrawing(plan, pictures, frame, drawings.emplace_back(plan.work / sheet.name / (frame.name + ".png")));
        }
    }
    const std::string name = std::string("images/") + sheet.name;
    const Path texture = plan.resources / (name + ".png");
    const Path plist = plan.resources / (name + ".plist");
    plan.add({name, drawings, {texture, plist}, [=] { writeSheet(drawings, sheet.padding, texture, plist); }});
}

const char* extensionOf(const Frame& frame)
{
    return frame.tags.contains("jpeg") ? ".jpg" : ".png";
}

void addLoosePictures(Plan& plan, const Pictures& pictures)
{
    const Path folder = plan.assets / "pictures/files";
    for (const auto& source : listFiles(folder, ".svg")) {
        // The subfolder is kept and the SVG's own name dropped, since the frames name the files.
        const Path destination = (plan.resources / source.lexically_relative(folder)).parent_path();
        for (const auto& frame : framesOf(source))
            addDrawing(plan, pictures, frame, destination / (frame.name + extensionOf(frame)));
    }
}

// The game looks for a file in the folder of its language first, so a shared picture of the same name would never show.
void addLocalisedPictures(Plan& plan, const Pictures& pictures)
{
    const Path folder = plan.assets / "pictures/localised-files";
    for (const auto& source : listFiles(folder, ".svg")) {
        const Path relative = source.lexically_relative(folder);
        // This compares sources by path: menu/title.svg may not stand in both folders.
        if (exists(plan.assets / "pictures/files" / relative))
            throw Fault(source, "is also a picture of pictures/files, which it would hide");
        for (const std::string language : kLanguages) {
            const Path destination = (plan.resources / language / relative).parent_path();
            for (auto& frame : framesOf(source)) {
                frame.tags.insert(language);
                addDrawing(plan, pictures, frame, destination / (frame.name + extensionOf(frame)));
            }
        }
    }
}

} // namespace

void addPictureJobs(Plan& plan)
{
    const Pictures pictures(plan.assets / "pictures");
    for (const auto& sheet : kSheets)
        addSheet(plan, pictures, sheet);
    addLoosePictures(plan, pictures);
    addLocalisedPictures(plan, pictures);
}

void previewPictures(const Path& assets, const std::vector<Path>& sources, const Path& folder, double scale)
{
    const Pictures pictures(assets / "pictures");
    for (const auto& source : sources) {
        const auto draw = [&](const Frame& frame, const std::string& suffix) {
            writePng(folder / (frame.name + suffix + ".png"), renderSvg(pictures.compose(frame), source, scale));
        };
        // The path is made absolute first, so that a bare file name given from inside such a
        // folder still counts as localised.
        const bool isLocalised = std::ranges::any_of(
            absolute(source), [](const Path& part) { return part == "localised" || part == "localised-files"; });
        for (const auto& frame : framesOf(source)) {
            if (!isLocalised) {
                draw(frame, "");
                continue;
            }
            for (const std::string language : kLanguages) {
                Frame translated = frame;
                translated.tags.insert(language);
                // With the language en, a frame named title goes to title.en.png.
                draw(translated, "." + language);
            }
        }
    }
}

} // namespace bake
