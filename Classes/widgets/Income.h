#pragma once

namespace tamro {

// Pays out what the tower has earned so far. It comes before every change to the tower's rate, which would otherwise
// apply to the time already gone.
void collectPendingIncome(int site);

} // namespace tamro
