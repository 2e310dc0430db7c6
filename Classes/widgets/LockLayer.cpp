/*
 * Takes touches and merely logs their end, until the action started in `init` removes it.
 */
#include "widgets/LockLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"

namespace tamro {

void Lock::init()
{
    setTouchEnabled(true);
    run(sequence(delay(_seconds), removeSelf()));
}

void Lock::touchEnded(const Touch&)
{
    LOG_DEBUG("lock");
}

} // namespace tamro
