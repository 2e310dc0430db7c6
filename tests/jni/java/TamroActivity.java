package jp.co.pordu.vexil;

/** The application's activity. Each service prints its call. */
public class TamroActivity {
    static volatile boolean advanceRequested;

    static native void nativeStart(String resourceFolder, String writableFolder, String serverAddress);
    static native int[] nativeSurfaceAttributes();
    static native void nativeSurfaceChanged(int width, int height);
    static native boolean nativeLaunch();
    static native boolean nativeAdvance(float seconds);
    static native void nativeDraw();
    static native void nativeTouch(int phase, int id, float x, float y);
    static native void nativeKey(int key);
    static native boolean nativeWantsText();
    static native void nativeText(String text);
    static native void nativePause();
    static native void nativeResume();
    static native void nativeEnd();

    static native void didCompleteInterstitial(boolean seen);
    static native void didCompleteShowMovie();
    static native void receivedVideo();
    static native void receivedInterstitial();
    static native void onConnectedPlayGame();
    static native void callbackCloudLoad(int status, int time, String data);
    static native void callbackCloudSaveTime(int status, int time);
    static native void callbackCloudSave(int status, int time);

    static void requestAdvance() { advanceRequested = true; }

    static void showLocalNotification(String text, int delay, int tag) { print("showLocalNotification", text, delay, tag); }
    static void cancelLocalNotification(int tag) { print("cancelLocalNotification", tag); }
    static void openShareDialog(String text, String image) { print("openShareDialog", text, image); }
    static void sendScreen(String screen) { print("sendScreen", screen); }
    static void sendEvent(String name, int value) { print("sendEvent", name, value); }
    static void initAdmobInterstitial() { print("initAdmobInterstitial"); }
    static void showAdmobInterstitial() { print("showAdmobInterstitial"); }
    static void loadRewardedVideoAd() { print("loadRewardedVideoAd"); }
    static void playMovie() { print("playMovie"); }
    static void applicationFinish() { print("applicationFinish"); }
    static void showAlertView(String text) { print("showAlertView", text); }
    static void showToast(String text) { print("showToast", text); }
    static void showProgress() { print("showProgress"); }
    static void dismissProgress() { print("dismissProgress"); }
    static void openRanking() { print("openRanking"); }
    static void postHighScore(int score) { print("postHighScore", score); }
    static void startSignInIntent() { print("startSignInIntent"); }
    static void staticSignOut() { print("staticSignOut"); }
    static void staticCloudSave(String data) { print("staticCloudSave", data); }
    static void staticCloudSaveTime() { print("staticCloudSaveTime"); }
    static void staticCloudLoad() { print("staticCloudLoad"); }
    static void staticLoadSaveTime() { print("staticLoadSaveTime"); }
    static void staticLoadSaveGameData() { print("staticLoadSaveGameData"); }

    static boolean isPreparedInterstitial() { return true; }
    static boolean isPreparedMovie() { return true; }
    static boolean isNetworkConnected() { return true; }
    static boolean isFacebookLoggedIn() { return true; }
    static boolean isPlayGameLoggedIn() { return true; }
    static boolean isInstalled(String name) { return name.equals("app.one"); }
    static String getVersionCode() { return "7"; }
    static String getVersionName() { return "1.0"; }
    static String getExternalPath() { return "/card"; }
    static String getFbId() { return "id"; }
    static String getFbNm() { return "兔🐇"; }

    static void print(Object... words) {
        System.out.println(String.join(" ", java.util.Arrays.stream(words).map(String::valueOf).toList()));
    }
}
