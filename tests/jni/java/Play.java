package jp.co.pordu.vexil;

import static jp.co.pordu.vexil.TamroActivity.*;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;

/** Plays the library as a host would. The arguments are the library, the resource folder and the writable folder. */
public class Play {
    static final int BEGAN = 0, ENDED = 2, BACK = 0;

    public static void main(String[] arguments) throws Exception {
        Path save = Path.of(arguments[2], "data.sqlite");
        byte[] before = Files.readAllBytes(save);
        System.load(arguments[0]);
        sendFromAnotherThread(50);
        print("before the start", nativeAdvance(0));

        nativeStart(arguments[1], arguments[2], "");
        print("surface", Arrays.toString(nativeSurfaceAttributes()));
        nativeSurfaceChanged(1080, 1920);
        print("launched", nativeLaunch());
        print("running", run(3));
        notifyOfEverything();

        nativeTouch(BEGAN, 0, 540, 960);
        nativeTouch(ENDED, 0, 540, 960);
        nativeText("nobody is typing");
        print("wants text", nativeWantsText());
        nativePause();
        print("saved", !Arrays.equals(before, Files.readAllBytes(save)));
        nativeResume();
        print("running", run(1));

        nativePause();
        advanceRequested = false;
        sendFromAnotherThread(97, 50);
        print("advance requested", advanceRequested);
        print("running", nativeAdvance(0));

        nativeEnd();
        sendFromAnotherThread(1);
        nativeKey(BACK);
    }

    static boolean run(int seconds) {
        boolean running = true;
        for (int frame = 0; frame < 20 * seconds; ++frame) {
            running &= nativeAdvance(0.05f);
            nativeDraw();
        }
        return running;
    }

    static void sendFromAnotherThread(int... codes) throws InterruptedException {
        Thread thread = new Thread(() -> Arrays.stream(codes).forEach(NuvoMainActivity::PevCallC));
        thread.start();
        thread.join();
    }

    static void notifyOfEverything() {
        didCompleteInterstitial(true);
        didCompleteShowMovie();
        receivedVideo();
        receivedInterstitial();
        onConnectedPlayGame();
        callbackCloudLoad(0, 1, "兔🐇");
        callbackCloudLoad(1, 0, null);
        callbackCloudSaveTime(0, 1);
        callbackCloudSave(0, 1);
    }
}
