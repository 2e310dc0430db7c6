#pragma once

#include "state/Records.h"
#include "widgets/Modal.h"

#include <vector>

namespace tamro {

// The tower list: the build button, above a tile for each placed tower.
class BuillList final : public Modal {
public:
    static Ref<BuillList> create() { return make<BuillList>(); }
    // The placed towers, in the order that the player has chosen for the list.
    static std::vector<BuillStruct> sortedBuills();

    using Modal::createWindow;
    void createWindow();
    // Adds the tiles that are missing, and brings everything up to date. No tower goes while the list is open.
    void loadList();
    void showSortBtn();
    static void addStar(Node& tile, int site);

private:
    void init() override;

    void addBuildButton();
    void showBuildLimit();
    void startBuilding();
    void showTile(const BuillStruct& buill, int index);
    Node& addTile(const BuillStruct& buill);

    Ref<Node> _page;
};

} // namespace tamro
