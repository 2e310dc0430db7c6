/*
 * Reads the site's pending amount before having it received; with nothing pending, no event is
 * sent.
 */
#include "widgets/Income.h"

#include "engine/core/Events.h"
#include "state/DataManager.h"
#include "state/EventNames.h"

namespace tamro {

void collectPendingIncome(int site)
{
    const int amount = dataManager().getIncome(site);
    if (amount <= 0)
        return;
    send(event::kAddCoin, amount);
    dataManager().receiveIncome(site);
    send(event::kRemoveIncomeBtn, site);
}

} // namespace tamro
