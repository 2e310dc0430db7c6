#pragma once

#include "state/Records.h"
#include "widgets/Modal.h"

namespace tamro {

// The window of one tower. It starts empty, and becomes a popup over the field, the full detail window, or just the
// holder of the worker picker. It reads the tower afresh whenever it needs it.
class BuillDetail final : public Modal {
public:
    static Ref<BuillDetail> create(int site) { return make<BuillDetail>(site); }

    explicit BuillDetail(int site) : _site(site) {}

    // Over the field (BuillDetailPopups.cpp)

    void createMiniWindow();
    // Asks whether the rabbit shall work in this tower.
    void createWorkMiniWindow(int rabit);

    // The detail window (BuillDetail.cpp)

    // Builds the window, or builds it anew. An empty `onClose` keeps the earlier one.
    void showDetail(CallBackFunc onClose, bool sparkles);
    void showIncomeTime();
    void showDeleteConfirmWindow();
    static int getDismantlingPrice();
    void deleteBuill();
    // A `globalOrder` that is not positive leaves the stars at their parent's.
    static void addStar(Node& node, int count, float x, float y, int globalOrder, bool grey);

    // Level and grade (BuillDetailLevel.cpp). Each builds its part on the first call, and refreshes it on every call.

    void showLvupbtn();
    void showUpgradebtn();

    // Workers (BuillDetailWorkers.cpp)

    void showDetailWorker();
    void showSelectWorker(int slot);
    // For the first empty slot.
    void showSelectWorker();

private:
    void init() override;

    BuillStruct buill() const;
    bool hasFrame() const;

    void leavePopup();
    void showInfoFromPopup();
    void showWorkersFromPopup();
    void addWorkCard();

    void addPicture(bool sparkles);
    void addHeading();
    void addIncomeBar();
    void turn();
    void startMoving();

    void addLevelSection();
    void lvup();
    void addUpgradeButton();
    // Returns whether the tower could be upgraded.
    bool upgrade();
    void showNewGrade();

    void addSlot(int slot);
    void openSlot(int slot);
    void addIdleRabits(Modal& picker, Node& page, int slot);
    // `kNone` stands for the first empty slot.
    void employ(int no, int slot);

    int _site; // `kNone` once the tower has been dismantled
};

} // namespace tamro
