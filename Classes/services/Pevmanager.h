#pragma once

#include "services/Host.h"
#include "state/Singleton.h"

namespace tamro {

// Sends commands to the host, turns its result codes into events and flags, and times the free-draw video.
class Pevmanager : public Singleton<Pevmanager> {
public:
    // Keys in the settings: whether a free draw is waiting, and the epoch second at which its video was last asked for.
    static constexpr std::string_view kFreeKey = "free";
    static constexpr std::string_view kCoolDownKey = "CD";

    ~Pevmanager();

    // Starts listening to result codes, greets the host and reads the stored values.
    void initJni();
    void PevManagerCallJni(const char* command);
    // May be called on any thread. Codes take effect on the main thread, in order.
    void JavaCallBack(int code);

    static int getNowTime();
    // Seconds since the free-draw video was asked for, or `cdLength` if it never was.
    int getcd();
    static std::string formatTime(int seconds);
    // How often this has been called before, over all launches.
    int getGameTime();
    void OnTouchState();
    // Chooses a size for the aspect ratio `r`. If no rule applies, the outputs keep their values.
    static void SHOW_ALL(float a, float b, float c, float d, float r, float& outW, float& outH);

    bool code100Flg = false;
    bool backKeyFlg = true; // false: the back key is the host's
    bool freeFlg = false;   // a free draw earned by a video is waiting
    bool loginExtraFlg = false;
    int cd = 0;
    int cdLength = 86400;
    bool cameraFlg = false; // the button layer shows its picture button
    bool chainFlg = false;  // a burst of automatic taps is running
    bool touchState = false;
    float touchScale = 0;
    bool code51Flg = false;
    bool happyFlg = false; // the button layer shows its partner button

private:
    void apply(int code);
};

extern "C" {
// The receiver of result codes, or null.
extern Pevmanager* mPevmanager;
void initPevmanager(Pevmanager* manager);
void PevCallJava(const char* command);
}

} // namespace tamro
