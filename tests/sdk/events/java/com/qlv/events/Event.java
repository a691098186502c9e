package com.qlv.events;

import com.skyfare.NativeMessages;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.TreeMap;

/**
 * A recording stand-in of the advertising plug-in for the native bridge's tests: every call of
 * the contract is written down as "method(arg, ...)" and answered with a fixed value, so the test
 * sees what crossed into Java, with which types, and what came back.
 */
public final class Event {
    private static final List<String> CALLS = new ArrayList<>();
    private static boolean failing;

    private Event() {}

    // ---- for the test ----

    /** The calls so far, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String text = String.join("\n", CALLS);
        CALLS.clear();
        return text;
    }

    /** From now on every call throws, as a broken plug-in would. */
    public static synchronized void setFailing(boolean value) {
        failing = value;
    }

    /** A call that does nothing, for timing the crossing itself. */
    public static void noop() {}

    private static synchronized void note(String call) {
        if (failing) throw new IllegalStateException("plug-in failure in " + call);
        CALLS.add(call);
    }

    // ---- the contract ----

    public static void newScene() {
        note("newScene()");
    }

    public static void pauseScene() {
        note("pauseScene()");
    }

    public static void resumeScene() {
        note("resumeScene()");
    }

    public static void applicationInactive() {
        note("applicationInactive()");
    }

    public static boolean addAdListener(String objectName, String bannerType) {
        note("addAdListener(" + objectName + ", " + bannerType + ")");
        return true;
    }

    public static boolean removeAdListener(String objectName, String bannerType) {
        note("removeAdListener(" + objectName + ", " + bannerType + ")");
        return true;
    }

    public static void enableCross(String objectName, String handler) {
        note("enableCross(" + objectName + ", " + handler + ")");
        NativeMessages.send(objectName, handler, "");
    }

    public static void setBannerVisible(boolean value) {
        note("setBannerVisible(" + value + ")");
    }

    public static boolean setInterstitialListener(String objectName) {
        note("setInterstitialListener(" + objectName + ")");
        NativeMessages.send(objectName, "onInterstitialLoaded", "");
        return true;
    }

    public static void removeInterstitialListener() {
        note("removeInterstitialListener()");
    }

    public static boolean isInterstitialReady() {
        note("isInterstitialReady()");
        return true;
    }

    public static void showInterstitial() {
        note("showInterstitial()");
    }

    public static boolean setInterstitialDelay(int seconds) {
        note("setInterstitialDelay(" + seconds + ")");
        return seconds > 0;
    }

    public static int getCurrentInterstitialDelay() {
        note("getCurrentInterstitialDelay()");
        return 45;
    }

    public static int timeAfterInterstitial() {
        note("timeAfterInterstitial()");
        return 12;
    }

    public static void showRewardedVideo() {
        note("showRewardedVideo()");
    }

    public static boolean isRewardedVideoReady() {
        note("isRewardedVideoReady()");
        return true;
    }

    public static boolean isCommercialInterstitialReady() {
        note("isCommercialInterstitialReady()");
        return true;
    }

    public static int getBannerWidth() {
        note("getBannerWidth()");
        return 320;
    }

    public static int getBannerHeight() {
        note("getBannerHeight()");
        return 50;
    }

    public static void showPolicyContent() {
        note("showPolicyContent()");
    }

    public static void showRegisterPolicyContent() {
        note("showRegisterPolicyContent()");
    }

    public static String getPrivacyUrl() {
        note("getPrivacyUrl()");
        return "https://privacy.test/\u00e9t\u00e9";
    }

    public static String getEulaUrl() {
        note("getEulaUrl()");
        return "https://eula.test/";
    }

    public static String getTosUrl() {
        note("getTosUrl()");
        return null;
    }

    public static String getRegisterText() {
        note("getRegisterText()");
        return "register \uD83D\uDE80";
    }

    public static boolean isPolicyReady() {
        note("isPolicyReady()");
        return true;
    }

    public static void checkInternetAccess(String url) {
        note("checkInternetAccess(" + url + ")");
        NativeMessages.send("RovaEvents", "onInternetConnection", "true");
    }

    public static void startInternetChecking(String url, int timeInterval) {
        note("startInternetChecking(" + url + ", " + timeInterval + ")");
    }

    public static void stopInternetChecking() {
        note("stopInternetChecking()");
    }

    public static String getSocialNetworks() {
        note("getSocialNetworks()");
        return "[\"fb\", \"vk\"]";
    }

    public static void share(String networkName, HashMap<String, String> parameters) {
        note("share(" + networkName + ", " + new TreeMap<>(parameters) + ")");
    }
}
