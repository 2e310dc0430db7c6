#pragma once

#include "Prelude.h"
#include "engine/core/Value.h"

namespace tamro {

// Puts the arguments, in order, in the places of "%d" and "%s" (also with a width, as in "%02d", or as "%ld"), and
// turns "%%" into "%". Anything else stays as it is, as does a placeholder for which no argument is left.
std::string fillPlaceholders(std::string_view text, const Value::List& arguments);

} // namespace tamro
