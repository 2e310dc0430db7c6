#pragma once

#include "bake/steps/sound/Wave.h"

#include <vector>

namespace bake {

// One note or noise. Times are in seconds.
struct Tone {
    std::vector<double> harmonics; // Their strengths. With none, the tone is a band of noise about its pitch.
    std::vector<double> pitch;     // Hertz, gliding through these at even steps.
    double length = 0;
    double attack = 0.003;
    double decay = 0;   // By its end the tone has fallen to e^-decay, its higher harmonics further.
    double wobble = 0;  // Depth of vibrato, in semitones.
    double flutter = 0; // Pulses of loudness a second.
    double gain = 1;
};

Wave synthesize(const Tone& tone);

} // namespace bake
