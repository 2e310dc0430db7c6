package jp.co.pordu.vexil;

/** Has the probe library call every host service. The arguments are the library and a writable folder. */
public class Probe {
    static native String callEverything(String writableFolder);

    public static void main(String[] arguments) {
        System.load(arguments[0]);
        System.out.println(callEverything(arguments[1]));
    }
}
