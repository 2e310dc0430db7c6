/*
 * Plans one MP3 job for each recipe under `bgm` and `se` and for each character that has a voice.
 * Planning settles names, inputs and recipe texts, while the notes and timbres are read only when
 * a job runs, so the jobs' closures share ownership of the parsed documents. A recipe goes from
 * instruments to added tones, then to a loop or a cut, and last to its level; a voice is built
 * syllable by syllable.
 */
#include "bake/core/Toml.h"
#include "bake/steps/Steps.h"
#include "bake/steps/sound/Studio.h"
#include "bake/steps/sound/Synth.h"

#include <fmt/core.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace bake {
namespace {

constexpr double kEffectLevel = -17;
constexpr double kVoiceLevel = -18;
constexpr double kSyllableAttack = 0.012;
constexpr double kSyllableDecay = 0.7;
constexpr double kSyllableGap = 0.025;
// Goes in front of the bare notes of a `phrase` to make a whole ABC score. The free metre sets no
// bar length to keep to, and the tempo makes a quarter note last 60 / 150 = 0.4 seconds.
constexpr std::string_view kPhraseHeader = "X:1\nT:Phrase\nM:none\nQ:1/4=150\nK:F\n";

// Tables are shared rather than copied, as a copy forgets the lines that faults are to name.
using Document = std::shared_ptr<const toml::table>;
using MakeWave = std::function<Wave(const Path& scratch)>;

Document readDocument(const Path& file)
{
    return std::make_shared<const toml::table>(readToml(file));
}

std::string textOf(const toml::table& table)
{
    std::ostringstream text;
    text << table;
    return text.str();
}

const toml::table& tableOf(const toml::node& node)
{
    if (!node.is_table())
        throw faultAt(node, "a table is expected");
    return *node.as_table();
}

const toml::node& member(const toml::table& table, std::string_view key)
{
    if (!table.contains(key))
        throw faultAt(table, fmt::format("`{}` is missing", key));
    return table.at(key);
}

const toml::array& listOf(const toml::node& node)
{
    if (!node.is_array() || node.as_array()->empty())
        throw faultAt(node, "a list with something in it is expected");
    return *node.as_array();
}

std::vector<double> numbersOf(const toml::node& node)
{
    std::vector<double> numbers;
    for (const toml::node& item : listOf(node)) {
        if (!item.is_number())
            throw faultAt(item, "a number is expected");
        numbers.push_back(item.value_or(0.0));
    }
    return numbers;
}

std::vector<double> harmonicsOf(const toml::table& tone, const toml::table& timbres)
{
    const auto name = required<std::string>(tone, "timbre");
    // An empty list is how `synthesize` is told to make noise. The name is tested before the
    // lookup, so a timbre called `noise` in the table would never be used.
    if (name == "noise")
        return {};
    if (!timbres.contains(name))
        throw faultAt(tone, "there is no timbre called " + name);
    return numbersOf(timbres.at(name));
}

void addTone(Wave& wave, const toml::table& source, const toml::table& timbres)
{
    const Wave tone = synthesize({.harmonics = harmonicsOf(source, timbres),
                                  .pitch = numbersOf(member(source, "pitch")),
                                  .length = required<double>(source, "length"),
                                  .decay = source["decay"].value_or(0.0),
                                  .wobble = source["wobble"].value_or(0.0),
                                  .flutter = source["flutter"].value_or(0.0),
                                  .gain = source["gain"].value_or(1.0)});
    // With `times` 3, `at` 0.5 and `every` 0.2, copies start at 0.5, 0.7 and 0.9 seconds. The tone
    // is synthesized once, so the copies are identical, and they add up where they overlap.
    for (int i = 0; i < source["times"].value_or(1); ++i)
        wave.add(tone, source["at"].value_or(0.0) + i * source["every"].value_or(0.0));
}

// The part of a sound that instruments play, if it has one.
Wave performed(const toml::table& sound, const Path& scores, const Path& scratch)
{
    if (const auto score = sound["score"].value<std::string>())
        return perform(scores / *score, scratch);
    if (const auto phrase = sound["phrase"].value<std::string>()) {
        writeFile(scratch / "phrase.abc", fmt::format("{}{}\n", kPhraseHeader, *phrase));
        return perform(scratch / "phrase.abc", scratch);
    }
    return {};
}

Wave finish(Wave wave, const toml::table& sound, const toml::table& timbres)
{
    if (const toml::node* tones = sound.get("tones")) {
        // Instruments differ in loudness, so they are brought to a known one for the tones' gains to go by.
        if (!wave.frames().empty())
            wave.setLevel(kEffectLevel);
        for (const toml::node& tone : listOf(*tones))
            addTone(wave, tableOf(tone), timbres);
    }
    // If both keys are present, `loop` wins. This step follows the tones so that their ringing is
    // folded or faded with the instruments, and the level comes after it because folding adds
    // frames together and so changes the loudness.
    if (const auto loop = sound["loop"].value<double>())
        wave.foldIntoLoop(*loop);
    else if (const auto length = sound["length"].value<double>())
        wave.fadeOutBy(*length);
    wave.setLevel(sound["level"].value_or(kEffectLevel));
    return wave;
}

// An entry of `tune` is one syllable: a list of semitone offsets from the voice's pitch, through
// which a single tone glides. With `pitch` 200, `pace` 0.1 and the entry [0, 12], the tone climbs
// from 200 to 400 hertz in 0.2 seconds, and the next syllable starts 0.225 seconds after this one
// did.
Wave speak(const toml::table& voice, const toml::table& timbres)
{
    Wave wave;
    double time = 0;
    for (const toml::node& syllable : listOf(member(voice, "tune"))) {
        Tone tone{.harmonics = harmonicsOf(voice, timbres),
                  .attack = kSyllableAttack,
                  .decay = kSyllableDecay,
                  .wobble = voice["wobble"].value_or(0.0),
                  .flutter = voice["flutter"].value_or(0.0)};
        for (const double semitones : numbersOf(syllable)) {
            tone.pitch.push_back(required<double>(voice, "pitch") * std::exp2(semitones / 12));
            tone.length += required<double>(voice, "pace");
        }
        wave.add(synthesize(tone), time);
        time += tone.length + kSyllableGap;
    }
    wave.setLevel(kVoiceLevel);
    return wave;
}

// `name` gives both the MP3's path and the scratch folder, which is deleted at the end of the run,
// so no two jobs may share a name.
void addMp3(Plan& plan, const std::string& name, std::vector<Path> inputs, std::string recipe, MakeWave make)
{
    const Path file = plan.resources / (name + ".mp3");
    auto run = [file, scratch = plan.work / "sound" / name, make = std::move(make)] {
        create_directories(scratch);
        writeMp3(file, make(scratch), scratch);
        remove_all(scratch);
    };
    plan.add({name, std::move(inputs), {file}, std::move(run), std::move(recipe)});
}

const toml::table& timbresIn(const Document& recipes)
{
    return tableAt(*recipes, "timbres");
}

void addRecipes(Plan& plan, const Document& recipes, std::string_view folder)
{
    const Path scores = plan.assets / "sound";
    for (const auto& [key, node] : tableAt(*recipes, folder)) {
        const toml::table& sound = tableOf(node);
        std::vector<Path> inputs;
        // The recipe text holds just the score's file name, not its notes, so the file itself is
        // listed as an input.
        if (const auto score = sound["score"].value<std::string>())
            inputs.push_back(scores / *score);
        // `sound` is a reference into the document and stays valid until the job runs only because
        // the closure holds `recipes` as well. The text takes in the whole timbre table, so a
        // change to one timbre alters the text of every sound.
        addMp3(plan, fmt::format("{}/{}", folder, key.str()), inputs, textOf(sound) + textOf(timbresIn(recipes)),
               [recipes, &sound, scores](const Path& scratch) {
                   return finish(performed(sound, scores, scratch), sound, timbresIn(recipes));
               });
    }
}

void addVoices(Plan& plan, const Document& recipes)
{
    for (const Path& file : listFiles(plan.assets / "cast", ".toml")) {
        const Document character = readDocument(file);
        const toml::table* voice = (*character)["voice"].as_table();
        if (!voice)
            continue;
        // The default is worked out even when `file` is given, so `id` is read either way.
        const std::string name = (*voice)["file"].value_or("o_" + required<std::string>(*character, "id"));
        addMp3(plan, "voice/" + name, {}, textOf(*voice) + textOf(timbresIn(recipes)),
               [recipes, character, voice](const Path&) { return speak(*voice, timbresIn(recipes)); });
    }
}

} // namespace

void addSoundJobs(Plan& plan)
{
    const Document recipes = readDocument(plan.assets / "sound/sounds.toml");
    addRecipes(plan, recipes, "bgm");
    addRecipes(plan, recipes, "se");
    addVoices(plan, recipes);
}

} // namespace bake
