#include "scenes/Splash.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "scenes/InitLoadingScene.h"
#include "widgets/Style.h"

namespace tamro {

void Splash::init()
{
    add(Sprite::fromFile("images/LaunchScreenBackground.png")).at(centre());
    scheduleOnce("gameStart", 1.5f, gameStart);
    // Without a renderer no picture is decoded, so there is no time to be gained.
    if (Renderer::exists())
        run(InitLoading::headStart());
}

void Splash::gameStart()
{
    Director::get().replaceScene(InitLoading::scene());
}

} // namespace tamro
