package skyfaretest;

import com.skyfare.NativeMessages;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * Java end of the JNI tests: records each call with the Java types it arrived as, so the native
 * side can read back exactly what crossed, and answers with values it can check.
 */
public final class RecordingTarget {
    private static final List<String> calls = new ArrayList<>();

    private final String label;
    private final List<String> items = new ArrayList<>();

    public RecordingTarget(String label) {
        this.label = label;
    }

    public RecordingTarget(String label, int copies) {
        if (copies < 0) throw new IllegalArgumentException("copies < 0: " + copies);
        this.label = label.repeat(copies);
    }

    // ---- what arrived ----

    public static synchronized String calls() {
        return String.join("\n", calls);
    }

    public static synchronized int callCount() {
        return calls.size();
    }

    /** Forgets what arrived, so each test case of a process starts from nothing. */
    public static synchronized void reset() {
        calls.clear();
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static void noArgs() {
        record("noArgs()");
    }

    public static void primitives(boolean z, int i, long j, float f, double d) {
        record("primitives(boolean " + z + ", int " + i + ", long " + j + ", float " + f
                + ", double " + d + ")");
    }

    public static void texts(String a, String b, String c) {
        record("texts(" + quote(a) + ", " + quote(b) + ", " + quote(c) + ")");
    }

    public static void mixed(String name, int volume, String target, boolean flag) {
        record("mixed(" + quote(name) + ", " + volume + ", " + quote(target) + ", " + flag + ")");
    }

    public static void map(String name, HashMap<String, String> data) {
        record("map(" + quote(name) + ", " + describe(data) + ")");
    }

    public static void onlyMap(HashMap<String, String> data) {
        record("onlyMap(" + describe(data) + ")");
    }

    public static void builder(StringBuilder sb) {
        record("builder(" + sb + ")");
    }

    public static void sequence(CharSequence cs) {
        record("sequence(" + cs.getClass().getName() + " " + cs + ")");
    }

    // ---- answers ----

    public static boolean negate(boolean v) {
        return !v;
    }

    public static int twice(int v) {
        return v * 2;
    }

    public static long twice(long v) {
        return v * 2;
    }

    public static float half(float v) {
        return v / 2;
    }

    public static double half(double v) {
        return v / 2;
    }

    public static String echo(String s) {
        return s;
    }

    /** UTF-16 units and code points, to see what a text became on the Java side. */
    public static String shape(String s) {
        StringBuilder out = new StringBuilder().append(s.length()).append(':');
        s.codePoints().forEach(cp -> out.append(String.format(" U+%04X", cp)));
        return out.toString();
    }

    public static String nothing() {
        return null;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static String threadInfo() {
        Thread t = Thread.currentThread();
        return t.getName() + (t.isDaemon() ? " daemon" : "");
    }

    public static int liveThreads(String name) {
        int n = 0;
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) n++;
        }
        return n;
    }

    // ---- messages to native objects ----

    public static void post(String objectName, String method, String message) {
        NativeMessages.send(objectName, method, message);
    }

    public static void postFromThread(String objectName, String method, String message)
            throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread t = new Thread(() -> {
            try {
                NativeMessages.send(objectName, method, message);
            } catch (Throwable e) {
                failure[0] = e;
            }
        }, "poster");
        t.start();
        t.join();
        if (failure[0] != null) throw new IllegalStateException(failure[0]);
    }

    // ---- instances ----

    public String label() {
        return label;
    }

    public void add(String item) {
        items.add(item);
    }

    public int count() {
        return items.size();
    }

    public String joined(String separator) {
        return String.join(separator, items);
    }

    public RecordingTarget copy(String newLabel) {
        RecordingTarget c = new RecordingTarget(newLabel);
        c.items.addAll(items);
        return c;
    }

    private static String quote(String s) {
        return s == null ? "null" : "\"" + s + "\"";
    }

    private static String describe(Map<String, String> data) {
        if (data == null) return "null";
        return data.getClass().getName() + new TreeMap<>(data);
    }
}
