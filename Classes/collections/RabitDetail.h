#pragma once

#include "state/Records.h"
#include "widgets/Modal.h"

namespace tamro {

// The card of one owned rabbit: its profile, letters, level and work.
class RabitDetail final : public Modal {
public:
    static Ref<RabitDetail> create() { return make<RabitDetail>(); }

    // The card (RabitDetail.cpp)

    using Modal::createWindow;
    // Builds the card, or builds it anew for another rabbit. Its arrows step through the workers of the tower on the
    // site `pos`, or through the catalog for `kNone`. An empty `onClose` keeps the earlier one.
    void createWindow(int no, CallBackFunc onClose, int pos);
    void showRabitName(int no);
    void showMailBox(int no);

    // Level and work (RabitDetailWork.cpp). Each builds its part on the first call, and refreshes it on every call.

    void showLvupbtn(int no);
    void showWorkerBtn(int no);

private:
    void addPortrait(const RabitStruct& rabit);
    void addRenameButton(int no);

    void addLevelSection(const RabitStruct& rabit);
    void lvup(int no);
    void toggleWork(int no);
};

} // namespace tamro
