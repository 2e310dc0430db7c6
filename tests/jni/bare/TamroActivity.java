package jp.co.pordu.vexil;

/** An activity whose services are missing or broken. Its partner class is missing altogether. */
public class TamroActivity {
    static int getVersionCode() { return 7; }
    static String getVersionName() { return null; }
    static String getFbId() { throw new IllegalStateException(); }
    static boolean isPreparedMovie() { throw new IllegalStateException(); }
    static void showToast(String text) { throw new IllegalStateException(); }
}
