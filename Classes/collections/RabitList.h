#pragma once

#include "state/Records.h"
#include "widgets/Modal.h"

#include <vector>

namespace tamro {

// Paid in coins; in gold or with a video; in gold, with better odds for the day's pickup rabbit.
enum GachaKind { kGachaLow, kGachaMiddle, kGachaHigh };

// The rabbit catalog: the three draws and the point card, above a card for each of the forty rabbits.
class RabitList final : public Modal {
public:
    static Ref<RabitList> create() { return make<RabitList>(); }
    // The owned rabbits, in the order that the player has chosen for the catalog.
    static std::vector<RabitStruct> sortedRabits();

    // The catalog (RabitList.cpp)

    using Modal::createWindow;
    void createWindow();
    void showSortBtn();
    // Adds the cards that are missing, and brings the others up to date.
    void loadList();
    static void addStar(Node& card, int no);

    // Choosing a draw (RabitListGacha.cpp)

    static int getGachaPrice(int kind);
    // A free draw from the point card counts, but one from the video does not.
    static bool haveGachaPrice(int kind);
    // What a rabbit that is already owned brings instead.
    static int getCarrotNum(int kind, int no);
    // Brings the point card, the status line and the prices up to date.
    void loadGacha();
    void gachaWindow(int kind);

    // The draw (RabitListCall.cpp). It plays on a stage over the catalog.

    void gachaStart(int kind);
    // Draws, pays, and has the rabbit walk in.
    void gacha(int kind);
    void startDuplicateEffect(int kind, int no);
    void startResultEffect(int no);

    // Free draws (RabitListFree.cpp)

    void PevADOK();
    static void showPointHelp();
    void showPointBonusWindow();
    void receivePointBonus();

private:
    static constexpr float kPageHeight = 2400;
    static constexpr int kGachaVideoCooldown = 86400;

    void init() override;
    void update(float seconds) override;

    void addHeadings();
    void showOwned(const RabitStruct& rabit, int index);
    Node& addOwnedCard(const RabitStruct& rabit, int index);
    void showMissing(int ownedCount);
    void openCard(int no);

    void addGachaButtons();
    Button& addGachaButton(int kind, std::string_view file);
    void showGachaStatus();
    void confirmGacha(int kind, Label& price);
    static void payGacha(int kind);

    void leaveCallStage();

    static int freeDraws(int kind);
    static void setFreeDraws(int kind, int draws);
    static bool isPaidByVideo(int kind);
    static void setVideoWatched(bool watched);
    void addVideoButton(Node& layer, Vec2 position);
    void requestVideo();
    void readVideoTime();
    double videoElapsed() const;
    void showVideoState();
    void addPointCard();
    void showPointCard();

    Ref<Node> _page;
    Ref<Node> _videoBadge;
    Weak<Modal> _drawWindow;
    Weak<Button> _videoButton;
    Weak<Modal> _callStage;
    std::int64_t _videoRequestedAt = 0; // in epoch milliseconds
};

} // namespace tamro
