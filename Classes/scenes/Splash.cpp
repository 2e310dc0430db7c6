#include "scenes/Splash.h"

#include "engine/scene/Sprite.h"
#include "scenes/InitLoadingScene.h"
#include "widgets/Style.h"

namespace tamro {

void Splash::init()
{
    add(Sprite::fromFile("images/LaunchScreenBackground.png")).at(centre());
    scheduleOnce("gameStart", 1.5f, gameStart);
}

void Splash::gameStart()
{
    Director::get().replaceScene(InitLoading::scene());
}

} // namespace tamro
