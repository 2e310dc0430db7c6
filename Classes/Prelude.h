#pragma once

namespace engine {}

// Game code speaks the engine's vocabulary without a prefix.
namespace tamro {
using namespace engine;
}
