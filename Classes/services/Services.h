#pragma once

namespace tamro {

// Ends the singletons of this folder, so that a shut-down leaks nothing and the next start is a fresh one.
void destroyServices();

} // namespace tamro
