/*
 * Tears the services down in a fixed order, beginning with Pevmanager, whose destructor detaches
 * it from the host's codes; the launcher has no instance, so its static state is reset instead.
 */
#include "services/Services.h"

#include "services/AudioManager.h"
#include "services/DeviceTimeChecker.h"
#include "services/NativeCodeLauncher_Android.h"
#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "services/ZelkAdManager.h"

namespace tamro {

void destroyServices()
{
    Pevmanager::destroyInstance();
    ZelkAdManager::destroyInstance();
    DeviceTimeChecker::destroyInstance();
    AudioManager::destroyInstance();
    TranslateManager::destroyInstance();
    NativeCodeLauncher::reset();
}

} // namespace tamro
