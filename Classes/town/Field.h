#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ZoomView.h"

namespace tamro {

class Main;

// Children of the field
inline constexpr int TAG_SCROLL_VIEW = 4;
inline constexpr int TAG_BUILD_FILTER = 21293;

// Children of its world
inline constexpr int TAG_GROUND = 1;
inline constexpr int TAG_RABBIT = 6;
inline constexpr int TAG_FRIEND_BASE = 20007; // plus the friend's number
inline constexpr int TAG_SHEEP = 20028;
inline constexpr int TAG_POME = 20029;
inline constexpr int TAG_CLOUD = 21278;

// The nodes of a site, each with this tag plus the site's number
inline constexpr int TAG_BUILDING_BASE = 20033; // the tower, or an empty site's decoration
inline constexpr int TAG_DETAIL_BTN_BASE = 20234;
inline constexpr int TAG_BASIS_BASE = 20435;
inline constexpr int TAG_SITE_BTN_BASE = 20636;
inline constexpr int TAG_INCOME_BTN_BASE = 21040;

// The town as a world that can be dragged and zoomed: 77 building sites in staggered columns, and who walks between.
class Field final : public Layer {
public:
    static constexpr Size kWorldSize{6300, 5300};
    // From a site to its neighbour up and to the right. The paths run along these diagonals.
    static constexpr Vec2 kSiteStep{400, 225};

    static Ref<Field> create() { return make<Field>(); }

    // Where the foot of the site's tower stands.
    static Vec2 getPosition(int site);
    // Local drawing orders: what is lower in the world is in front.
    static int characterOrder(float y);
    static int siteOrder(int site);

    // The view (Field.cpp)

    ZoomView& view() const { return *_view; }
    Node& world() const { return _view->world(); }
    void centreOn(int site, bool animated);
    // All the way, at once.
    void zoomOut();

    // What stands in the world (Field.cpp)

    // Redraws every site but one; `kNone` leaves none out.
    void showBuilding(int except);
    // With the foot of the picture on the site.
    Sprite& standOnSite(Ref<Sprite> picture, int site, int tag = kNoTag);
    void showRabit(int site);
    void deleteRabit(int site);
    // Sends a newcomer walking to the site.
    void showRabitGoTo(int site);
    // Switches the towers' tap areas and coin buttons.
    void enabledBuilding(bool enabled);
    void setBuildingDirection(int site);
    // In front of the dimming of a window, or back in its place.
    void setBuildingRaised(int site, bool raised);
    void showSheep();
    void showPome();
    void showFriends();
    void showCloud();

    void showBuildingDetail(int site);
    // Lays a grid of coordinates over the world.
    void debug();

    // Choosing a site (FieldModes.cpp). A mode is nothing but its nodes; there is no flag.

    // Build mode for `kNone`, otherwise move mode for the tower on that site.
    void showBuildBtn(int from);
    void showBuildCancelBtn();
    void confirmBuild(int to, int from);
    void showSelectWorkBuill(int rabit);
    // What the close button of any mode does.
    void cancelMode();
    void removeBuild();
    void removeBuildBtn();

private:
    void init() override;
    void update(float seconds) override;

    Main& scene() const;
    void show();
    void showPost();
    void showGround();
    void showSite(int site);
    void showVisitors();
    void showVisitor(const std::string& name, int tag);

    Button& addSiteButton(int site, std::function<void()> handler);
    void removeModeControls();
    void showBuildBanner(int from);
    void showWorkBanner(bool anyVacancy);
    void carryOut(int to, int from);
    void setHeaderVisible(bool visible);

    Ref<ZoomView> _view;
    float _cloudTimer = 10; // seconds until the next cloud
};

// An unseen button for the field's world. It lets touches through, so that a drag may start on it.
Ref<Button> tapArea();

// The handler runs for a tap, and not when the finger has dragged or zoomed the view that the button is in.
Button& onFieldTap(Button& button, std::function<void()> handler);

} // namespace tamro
