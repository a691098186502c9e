package com.qlv.analytics;

import com.skyfare.CallLog;
import java.io.File;
import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;

/**
 * Desktop stand-in for the native analytics plug-in.
 *
 * <p>Every call appends one JSON line to {@code <data dir>/analytics.jsonl}:
 * {@code {"method": "<method name>", "args": [<arguments in call order>]}}. A map argument becomes
 * a JSON object of texts with its keys sorted, so that lines do not depend on hash order. Once
 * custom data has been set, every event goes out with it, as the phone's plug-in sends it: the
 * event's line then ends with {@code "customData": {...}} (the data last set). The data
 * dir is the system property {@code skyfare.dataDir} (set by the native side when it starts the
 * VM), read on every call; without it the working directory is used. Each line is written and
 * closed before the call returns, so nothing is lost when the process ends abruptly.
 */
public final class EventGenerator {
    /** System property naming the folder of analytics.jsonl. */
    public static final String DATA_DIR_PROPERTY = CallLog.DATA_DIR_PROPERTY;
    /** Name of the file the calls are appended to. */
    public static final String FILE_NAME = "analytics.jsonl";

    // The custom data last set, sent along with every later event; none before.
    private static Map<String, String> customData;

    private EventGenerator() {}

    /** Forgets the custom data, as a new process would (tests). */
    public static synchronized void reset() {
        customData = null;
    }

    public static void generateStartSceneEvent(int sceneID, String sceneName) {
        record("generateStartSceneEvent", sceneID, sceneName);
    }

    public static void generateButtonClickEvent(String buttonName) {
        record("generateButtonClickEvent", buttonName);
    }

    public static void generateGameOverEvent(String mode) {
        record("generateGameOverEvent", mode);
    }

    public static void generateLootAppendEvent(String name, int volume) {
        record("generateLootAppendEvent", name, volume);
    }

    public static void generateLootConsumeEvent(String name, String target, int volume) {
        record("generateLootConsumeEvent", name, target, volume);
    }

    public static void generateStartLevelEvent(String name, String mode) {
        record("generateStartLevelEvent", name, mode);
    }

    public static void generateWinLevelEvent(String name, String mode) {
        record("generateWinLevelEvent", name, mode);
    }

    public static void generateLevelLoseEvent(String name, String mode) {
        record("generateLevelLoseEvent", name, mode);
    }

    public static void generateInAppShopButtonClickEvent() {
        record("generateInAppShopButtonClickEvent");
    }

    public static void generateInAppItemButtonClickEvent(String name, String inappItemID) {
        record("generateInAppItemButtonClickEvent", name, inappItemID);
    }

    public static void generateInAppPurchaseCompletedEvent(String inappItemID) {
        record("generateInAppPurchaseCompletedEvent", inappItemID);
    }

    public static void generateInAppPurchaseFailedEvent(String inappItemID) {
        record("generateInAppPurchaseFailedEvent", inappItemID);
    }

    public static void generateInAppPurchaseCanceledEvent(String inappItemID) {
        record("generateInAppPurchaseCanceledEvent", inappItemID);
    }

    public static void generateInAppPurchaseRefundedEvent(String inappItemID) {
        record("generateInAppPurchaseRefundedEvent", inappItemID);
    }

    public static void generateInAppPurchaseRestoredEvent(boolean result) {
        record("generateInAppPurchaseRestoredEvent", result);
    }

    public static void generateLogEvent(String name) {
        record("generateLogEvent", name);
    }

    public static void generateLogEvent(String name, HashMap<String, String> data) {
        record("generateLogEvent", name, data);
    }

    public static void generateLogTimedEvent(String name) {
        record("generateLogTimedEvent", name);
    }

    public static void generateLogTimedEvent(String name, HashMap<String, String> data) {
        record("generateLogTimedEvent", name, data);
    }

    public static void generateEndTimedEvent(String name) {
        record("generateEndTimedEvent", name);
    }

    public static void generateSetCustomData(HashMap<String, String> data) {
        synchronized (EventGenerator.class) {
            customData = data == null ? null : new TreeMap<>(data);
        }
        setting("generateSetCustomData", data);
    }

    public static void generateSetProperty(String property, String value) {
        setting("generateSetProperty", property, value);
    }

    public static void generateSetUserProperties(String properties) {
        setting("generateSetUserProperties", properties);
    }

    /** The file the next call appends to. */
    public static File outputFile() {
        return CallLog.file(FILE_NAME);
    }

    // An event: it carries the custom data.
    private static void record(String method, Object... args) {
        Map<String, String> data;
        synchronized (EventGenerator.class) {
            data = customData;
        }
        CallLog.callWithData(FILE_NAME, method, data, args);
    }

    // A call that sets something up rather than reports an event.
    private static void setting(String method, Object... args) {
        CallLog.call(FILE_NAME, method, args);
    }
}
