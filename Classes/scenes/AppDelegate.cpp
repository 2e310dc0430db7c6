#include "scenes/AppDelegate.h"

#include "engine/core/MainQueue.h"
#include "engine/core/Settings.h"
#include "engine/scene/Director.h"
#include "scenes/Splash.h"
#include "services/Pevmanager.h"
#include "services/Services.h"
#include "state/DataManager.h"
#include "state/Troubles.h"
#include "widgets/Notice.h"

namespace tamro {

AppDelegate::~AppDelegate()
{
    // The scenes go first: they use the services to the last.
    Director::get().clear();
    destroyServices();
    DataManager::destroyInstance();
    Troubles::destroyInstance();
}

SurfaceAttributes AppDelegate::surfaceAttributes() const
{
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .samples = 0};
}

bool AppDelegate::didFinishLaunching()
{
    Display& display = Display::get();
    if (!display.hasView() && !display.openView(kTitle, surfaceAttributes()))
        return false;

    Director& director = Director::get();
    director.setFrameInterval(1.0f / 60);
    director.setDesignSize({768, 1024});
    Pevmanager::getInstance()->initJni();
    if (const auto& kept = Settings::get().keptAside(); !kept.empty())
        Troubles::getInstance()->report(Trouble::SettingsKeptAside, kept);
    if (!Settings::get().mayWrite())
        Troubles::getInstance()->report(Trouble::SettingsBarred, Settings::get().path());
    director.replaceScene(Splash::scene());
    return true;
}

void AppDelegate::didEnterBackground()
{
    Director::get().stopLoop();
    dataManager().save();
    flushSettings();
    dataManager().setNotification();
}

// A save that failed on the way to the background is tried again there, as it would be in play.
void AppDelegate::whileInBackground()
{
    dataManager().saveChanges();
}

void AppDelegate::willEnterForeground()
{
    Director::get().restartLoop();
    dataManager().resetNotification();
    // What went wrong in the background is told now.
    MainQueue::get().post(Notice::showNext);
}

} // namespace tamro
