#pragma once

#include <functional>
#include <string>

namespace tamro {

// The host's services, and what it reports back. A service that the host lacks does nothing, and answers false or the
// empty text. Main thread only.
class NativeCodeLauncher {
public:
    using Callback = std::function<void()>;

    NativeCodeLauncher() = delete;

    // --- Notifications
    static void setLocalNotification(const std::string& message, int seconds, int tag, int loggedOnly);
    static void cancelLocalNotification(int tag);
    static void showRegisterNotification() {}
    static void setApplicationIconBadgeNumber(int) {}

    // --- Store page, links and sharing
    static void showReview(const std::string& packageName);
    static void openUrl(const char* url);
    static void openShareDialog(const char* message, const char* imagePath, const std::string& unused,
                                Callback callback);

    // --- Analytics
    static void sendScreen(const char* screen);
    static void sendEvent(const char* name, int value);
    static void outputLogFile(const std::string&) {}

    // --- Advertisements. A callback replaces the one before it, and is called at most once.
    static void initInterstitial();
    static void showInterstitial(Callback callback);
    static bool isPreparedInterstitial();
    static void receivedInterstitial();
    static void didCompleteInterstitial(bool seen);
    static void requestRewardedVideo();
    static void receivedVideo();
    static bool isPreparedMovie();
    static void playMovie(Callback callback);
    static void didCompleteShowMovie();

    // --- Application and device
    static std::string getVersionNo();
    static std::string getStoreVersionNo();
    static std::string getExternalPath();
    static bool isNetworkConnected();
    static void clearIsNetworkConnected() {}
    // The host's answer is remembered until `clearInstalled`.
    static bool isInstalled(const std::string& packageName);
    static void clearInstalled();
    static void applicationFinish();
    static void restart() {}

    // --- Native dialogs
    static void showAlertView(const std::string& message);
    static void showToast(const std::string& message);
    static void showProgress();
    static void dissmissProgress();

    // --- Leaderboard and sign-in
    static void loginGameCenter() {}
    static void openRanking();
    static void postHighScore(int score);
    static void receiveRank() {}
    static bool isFacebookLoggedIn();
    static std::string getFbId();
    static std::string getFbName();
    static bool isPlayGameLoggedIn();
    static void playGameLogIn();
    static void playGameLogOut();
    static void onConnectedPlayGame();

    // --- Cloud save
    static void cloudSave(const std::string& data);
    static void cloudSaveTime();
    static void cloudLoad();
    static void loadCloudSaveTime();
    static void loadCloudSaveGameData();
    static void callbackCloudLoad(int status, int time, const char* data);
    static void callbackCloudSaveTime(int status, int time);
    static void callbackCloudSave(int status, int time);

    // Forgets the stored callbacks and answers.
    static void reset();
};

} // namespace tamro
