package jp.co.pordu.vexil;

/** The partner activity. */
public class NuvoMainActivity {
    static native void PevCallC(int code);

    static void PevCallJava(String command) { TamroActivity.print("command", command); }
}
