package flippath.testing;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/** What the stand-in Java classes were asked, and what they answer: read and set by the native tests. */
public final class Script {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static String lastText = "";

    private Script() {}

    /** Records a call as name(arg|arg|...). */
    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append('|');
            line.append(args[i]);
            if (args[i] instanceof String) lastText = (String) args[i];
        }
        calls.add(line.append(')').toString());
    }

    /** Records the call, then throws when scripted to, else gives the scripted answer (or null). */
    public static Object call(String method, Object... args) {
        record(method, args);
        synchronized (Script.class) {
            if (throwing.contains(method)) throw new IllegalStateException("scripted failure in " + method);
            return answers.get(method);
        }
    }

    public static boolean bool(String method, Object... args) {
        Object answer = call(method, args);
        return answer instanceof Boolean && (Boolean) answer;
    }

    public static int integer(String method, int fallback, Object... args) {
        Object answer = call(method, args);
        return answer instanceof Integer ? (Integer) answer : fallback;
    }

    public static String string(String method, Object... args) {
        Object answer = call(method, args);
        return answer instanceof String ? (String) answer : null;
    }

    /** A scripted switch, read without recording a call. */
    public static synchronized boolean flag(String name) { return Boolean.TRUE.equals(answers.get(name)); }

    // Set and read by the native tests.
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void answerText(String method, String value) { answers.put(method, value); }
    public static synchronized void answerInt(String method, int value) { answers.put(method, value); }
    public static synchronized void answerBool(String method, boolean value) { answers.put(method, value); }
    public static synchronized void throwIn(String method) { throwing.add(method); }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
        lastText = "";
    }

    /** The code points of the last string argument, in hex, as Java sees them. */
    public static synchronized String lastTextCodePoints() {
        StringBuilder out = new StringBuilder();
        lastText.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return out.toString();
    }

    public static void loadLibrary(String path) { System.load(path); }

    /** Calls a native from Java code, on this thread or on a new Java thread; gives its answer, if any. */
    public static String callNative(String which, boolean onNewThread) throws InterruptedException {
        if (!onNewThread) return runNative(which);
        String[] answer = new String[1];
        Thread thread = new Thread(() -> answer[0] = runNative(which), "native-caller");
        thread.start();
        thread.join();
        return answer[0];
    }

    private static String runNative(String which) {
        String[] parts = which.split("\\|", -1);
        switch (parts[0]) {
            case "loadConfig": com.tavix.platform.AppPlatform.nativeLoadConfig(); return null;
            case "writablePath": return com.tavix.platform.AppPlatform.nativeGetWritablePath();
            case "fullPath": return com.tavix.platform.AppPlatform.nativeGetfullPathForFilename(parts[1]);
            case "share": com.tavix.platform.AppPlatform.nativeShareSuccessNotification(); return null;
            case "exit": com.tavix.platform.AppPlatform.nativeExitGame(); return null;
            case "video": com.framework.common.AdsMgr.nativeVideoCompleted(Boolean.parseBoolean(parts[1])); return null;
            case "adsClosed": com.framework.common.AdsMgr.nativeOnADClosed(); return null;
            case "baiduClosed": com.tavix.baiduad.BaiduAD.nativeOnADClosed(); return null;
            case "gdtClosed": com.tavix.gdt.GDT.nativeOnADClosed(); return null;
            case "progress":
                com.tavix.download.DownloadManger.nativeUpdateProgress(
                        Integer.parseInt(parts[1]), Integer.parseInt(parts[2]), parts[3]);
                return null;
            default: throw new IllegalArgumentException(which);
        }
    }
}
