package com.qlv.events;

/** Methods of the advertising plug-in's contract that do nothing: timing the crossing alone. */
public final class Event {
    private Event() {}

    public static void pauseScene() {}

    public static boolean isInterstitialReady() {
        return false;
    }

    public static boolean addAdListener(String objectName, String bannerType) {
        return true;
    }

    public static String getPrivacyUrl() {
        return "https://privacy.test/";
    }
}
