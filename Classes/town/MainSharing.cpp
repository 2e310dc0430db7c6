/*
 * Holds the camera's viewfinder, the logo for a screenshot, the window that shows the finished
 * picture and a notice about notifications. showFinder is a switch: it opens the finder, and
 * called again it removes it. The shutter calls snapShot, while screenShotShareWindow works from
 * the path of a stored image.
 */
#include "town/Main.h"

#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "widgets/Controls.h"
#include "widgets/DSprite.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr Size kFinderSize{400, 300};
constexpr int kShutterTag = 20031;
constexpr int kFinderCloseTag = 20032;

// The picture is the top right bracket.
void addBrackets(Node& finder)
{
    // Each corner serves as anchor, as place and as choice of flips. {1, 0} goes to (400, 0) in
    // the finder and is flipped only vertically.
    for (const Vec2 corner : {anchor::kCorner, anchor::kTopRight, anchor::kTopLeft, Vec2{1, 0}}) {
        Sprite& bracket = finder.add(Sprite::fromFrame("main_camera_frame.png")).flipped(corner.x == 0, corner.y == 0);
        bracket.anchored(corner).at(corner.x * finder.width(), corner.y * finder.height());
    }
}

Button& addMenuItem(Node& finder, std::string_view picture, int tag)
{
    // The tag belongs to the menu but the button inside it is returned, so a lookup by tag finds
    // the menu.
    return finder.addTagged(Menu::holding(Button::fromFrame(picture)), tag).item();
}

} // namespace

void Main::showFinder()
{
    if (child(TAG_FINDER)) {
        play(sound::kClick);
        removeChild(TAG_FINDER);
        return;
    }
    DSprite& finder = addTagged(DSprite::create(), TAG_FINDER);
    // The size must be set before addBrackets, which reads the finder's width and height.
    finder.setRectangle(kFinderSize);
    finder.tinted(kBlack).faded(100).at(centre(0, 100));
    finder.addEvents("finder");
    addBrackets(finder);

    // The cross sits on the top right corner, (400, 300). Its tap finds the finder open, so
    // showFinder removes it.
    addMenuItem(finder, kCrossPicture, kFinderCloseTag).at(kFinderSize.centre() * 2).onTap([this] { showFinder(); });
    Button& shutter = addMenuItem(finder, "main_sub1_icon_camera.png", kShutterTag).at(kFinderSize.centre());
    shutter.tinted(kGrey).faded(200).onTap([this] {
        Layer& flash = addTagged(Layer::create(kCream, 200), TAG_FLASH);
        flash.run(sequence(after(0.1f, [this] { snapShot(); }), removeSelf()));
    });
}

void Main::screenShot()
{
    // Only adds the logo; no picture is taken here.
    addTagged(Sprite::fromFrame("share_ss_logo.png"), TAG_SCREENSHOT_LOGO).named("logo").at(centre().x, 40);
}

void Main::screenShotShareWindow(const std::string& path)
{
    constexpr float kWidest = 420;
    constexpr float kTallest = 420; // between the title's line and the frame's foot
    constexpr float kMat = 10;
    if (child(TAG_MODAL))
        return;
    // Each screenshot is written over the one before.
    TextureCache::get().remove(path);
    Modal& window = openWindow(TAG_MODAL, {470, 600});
    window.setTitle(text("screenshot_title"));
    window.showTitleLine();

    // A print on a white mat, as large as the window holds it.
    const Vec2 middle = centre(0, -45);
    Layer& content = window.getChildLayer();
    // Mat and edge are added empty, because they lie behind the picture but take their size from
    // it.
    Sprite& edge = content.add(Sprite::rectangle({}, kBrown)).at(middle);
    Sprite& mat = content.add(Sprite::rectangle({}, kWhite)).at(middle);
    Sprite& picture = content.add(Sprite::fromFile(path)).at(middle);
    if (picture.width() > kWidest)
        picture.setScale(kWidest / picture.width());
    // Tests the height as already scaled for the width. A 640 x 960 picture is first scaled to 420
    // x 630, then set to 420 / 960, which gives 280 x 420, a mat of 300 x 440 and an edge of 304 x
    // 444.
    if (picture.height() * picture.scale().y > kTallest)
        picture.setScale(kTallest / picture.height());
    const Size shown{picture.width() * picture.scale().x, picture.height() * picture.scale().y};
    mat.setRectangle({shown.width + 2 * kMat, shown.height + 2 * kMat});
    edge.setRectangle({mat.width() + 4, mat.height() + 4});
}

void Main::showNotificationConfirmWindow()
{
    Modal& window = openWindow(TAG_MODAL);
    window.getChildLayer().add(Sprite::fromFrame("main_push.png")).at(centre(0, 100));
    // Narrower than 550 on a screen that has less room.
    const Size size{std::min(550.0f, visibleRect().width), 300};
    window.createWindow(size, centre(0, -100), /*closable=*/false);
    window.getChildLayer().add(caption("push_confirm", 26)).wrapped(450).aligned(TextAlign::Centre).at(centre(0, -100));
    addCentredOk(window, [&window] { window.close(true); });
}

} // namespace tamro
