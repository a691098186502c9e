package com.qlv.events;

import com.skyfare.Json;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.function.Consumer;

/**
 * The simulated ad network behind {@link Event}: four ad units, the banner's visibility and
 * cross, the consent dialog, sharing and connectivity, all moved on only by {@link #tick}.
 *
 * <p>Rules it keeps: one ad on screen at a time, none over the consent dialog, and a consent
 * dialog asked for while an ad is up opens when the ad closes; the interstitial falls back to the
 * house ad ("commercial") when it has none; newScene and resumeScene show one only when the
 * interstitial delay has passed since the last one closed (counted from the network's start
 * before the first), and the resume that an ad's own close brings (the game un-pausing from
 * under it) is no chance for the next; a listener added later learns at once
 * what is ready, so the order of set-up and loading never loses a "ready". Every method is
 * synchronized: connectivity answers arrive from other threads.
 */
final class AdNetwork {
    /** Where messages go: the plug-in's answer to a named object of the native side. */
    interface Outbox {
        void send(String objectName, String handler, String text);
    }

    static final Set<String> LISTENER_TYPES = Set.of(
            "banner", "interstitial", "video", "rewardedVideo", "sharing", "internet", "policy");

    private final AdSettings settings;
    private final Outbox outbox;
    private final AdUnit banner;
    private final AdUnit interstitial;
    private final AdUnit commercial;
    private final AdUnit rewardedVideo;
    private final List<AdUnit> units;
    // Made at the first check: until then no start pays for its clock, atomics and client.
    private ConnectivityCheck connectivity;
    private final Map<String, Set<String>> listeners = new LinkedHashMap<>();
    private String interstitialListener = "";
    private double now;
    private double interstitialDelay;
    private double lastInterstitialClosed;
    private boolean bannerWanted;
    private boolean bannerOnScreen;
    private String crossObject = "";
    private String crossHandler = "";
    private Showing open;
    private String consentType;
    // A consent dialog asked for while an ad was up: opens when it closes.
    private String consentWaiting;
    // An ad closed and the game has not paused since: its next resume is the close's own.
    private boolean resumeFromClose;
    private boolean stopped;

    /** The ad on screen. */
    private static final class Showing {
        final AdUnit unit;
        final boolean rewarded;
        double seconds;
        boolean paid;

        Showing(AdUnit unit) {
            this.unit = unit;
            this.rewarded = unit.kind.equals("rewardedVideo");
        }

        // A rewarded video can be left only once it has paid; an interstitial once its close
        // button shows.
        boolean closable() {
            return rewarded ? paid : seconds >= unit.settings.closableAfter - AdUnit.EPSILON;
        }

        double secondsLeft() {
            double until = rewarded ? unit.settings.length : unit.settings.closableAfter;
            return Math.max(0, until - seconds);
        }

        // When it closes itself in a headless run: after its length, but never before a player
        // could have closed it.
        double end() {
            return Math.max(unit.settings.length, unit.settings.closableAfter);
        }
    }

    AdNetwork(AdSettings settings, Outbox outbox) {
        this.settings = settings;
        this.outbox = outbox;
        this.banner = new AdUnit("banner", settings.banner);
        this.interstitial = new AdUnit("interstitial", settings.interstitial);
        this.commercial = new AdUnit("commercial", settings.commercial);
        this.rewardedVideo = new AdUnit("rewardedVideo", settings.rewardedVideo);
        this.units = List.of(banner, interstitial, commercial, rewardedVideo);
        this.interstitialDelay = settings.interstitialDelay;
    }

    // ---- the clock ----

    /** One frame of unscaled time: the ad on screen plays, units load, repeats come due. */
    synchronized void tick(double seconds, boolean autoClose) {
        if (!(seconds > 0) || Double.isInfinite(seconds)) return;
        now += seconds;
        for (AdUnit unit : units) {
            AdUnit.State outcome = unit.advance(seconds);
            if (outcome != null) announceLoad(unit, outcome == AdUnit.State.READY);
        }
        // After the units: an ad that closes now starts its next load with the next frame.
        if (open != null) play(seconds, autoClose);
        updateBanner();
        if (connectivity != null) connectivity.advance(seconds);
    }

    // ---- scene notifications ----

    synchronized void newScene() {
        showAutomatically();
    }

    synchronized void pauseScene() {
        resumeFromClose = false;
    }

    synchronized void resumeScene() {
        if (resumeFromClose) {
            resumeFromClose = false;
            return;
        }
        showAutomatically();
    }

    // ---- listeners ----

    synchronized boolean addAdListener(String objectName, String type) {
        if (isEmpty(objectName) || isEmpty(type) || !LISTENER_TYPES.contains(type)) return false;
        Set<String> names = listeners.get(type);
        if (names == null) {
            names = new LinkedHashSet<>();
            listeners.put(type, names);
        }
        if (!names.add(objectName)) return true;
        switch (type) {
            case "banner":
            case "rewardedVideo":
                AdUnit unit = type.equals("banner") ? banner : rewardedVideo;
                if (unit.ready()) send(objectName, "onAdEvent", adEvent(type, "ready"));
                break;
            case "interstitial":
                if (interstitial.ready()) send(objectName, "onAdEvent", adEvent(type, "ready"));
                if (commercial.ready()) {
                    send(objectName, "onAdEvent", adEvent(type, "commercialReady"));
                }
                break;
            case "policy":
                send(objectName, "onPolicyHandler", policyEvent("ready", settings.policyType));
                break;
            default:
                break;
        }
        return true;
    }

    synchronized boolean removeAdListener(String objectName, String type) {
        Set<String> names = listeners.get(type);
        return names != null && names.remove(objectName);
    }

    synchronized boolean setInterstitialListener(String objectName) {
        if (isEmpty(objectName)) return false;
        interstitialListener = objectName;
        if (interstitial.ready()) {
            send(objectName, "onInterstitialLoaded", "");
        } else if (interstitial.state() == AdUnit.State.NO_FILL) {
            send(objectName, "onInterstitialFailed", "");
        }
        return true;
    }

    synchronized void removeInterstitialListener() {
        interstitialListener = "";
    }

    // ---- banner and cross ----

    synchronized void setBannerVisible(boolean visible) {
        bannerWanted = visible;
        updateBanner();
    }

    synchronized int bannerWidth() {
        return banner.ready() ? settings.bannerWidth : 0;
    }

    synchronized int bannerHeight() {
        return banner.ready() ? settings.bannerHeight : 0;
    }

    synchronized boolean enableCross(String objectName, String handler) {
        if (isEmpty(objectName) || isEmpty(handler)) return false;
        crossObject = objectName;
        crossHandler = handler;
        return true;
    }

    synchronized void clickCross() {
        if (crossShown()) send(crossObject, crossHandler, "");
    }

    // ---- interstitials and rewarded videos ----

    synchronized boolean isInterstitialReady() {
        return interstitial.ready();
    }

    synchronized boolean isCommercialReady() {
        return commercial.ready();
    }

    synchronized boolean isRewardedVideoReady() {
        return rewardedVideo.ready();
    }

    synchronized void showInterstitial() {
        if (!screenFree()) return;
        if (interstitial.ready()) {
            show(interstitial);
        } else if (commercial.ready()) {
            show(commercial);
        }
    }

    synchronized void showRewardedVideo() {
        if (screenFree() && rewardedVideo.ready()) show(rewardedVideo);
    }

    synchronized boolean setInterstitialDelay(int seconds) {
        if (seconds < 0) return false;
        interstitialDelay = seconds;
        return true;
    }

    synchronized int interstitialDelay() {
        return (int) interstitialDelay;
    }

    /** Whole seconds since the last interstitial closed; 0 while one is on screen. */
    synchronized int timeAfterInterstitial() {
        if (open != null && !open.rewarded) return 0;
        return (int) Math.floor(now - lastInterstitialClosed + AdUnit.EPSILON);
    }

    synchronized void close() {
        if (open != null && open.closable()) closeOpenAd();
    }

    // ---- consent and policy ----

    synchronized void showPolicy(boolean register) {
        if (consentType != null) return;
        String type = register ? settings.registerPolicyType : settings.policyType;
        if (settings.consentShown && open != null) {
            if (consentWaiting == null) consentWaiting = type;
            return;
        }
        openPolicy(type);
    }

    private void openPolicy(String type) {
        if (settings.consentShown) {
            consentType = type;
            policy("shown", type);
        } else {
            policy("accepted", type);
        }
    }

    synchronized void answerConsent(boolean accept) {
        if (consentType == null) return;
        String type = consentType;
        consentType = null;
        policy(accept ? "accepted" : "revoked", type);
    }

    AdSettings settings() {
        return settings;
    }

    // ---- sharing ----

    synchronized void share(String networkName, Map<String, String> parameters) {
        String network = networkName == null ? "" : networkName;
        String result;
        String errorText;
        if (settings.socialNetworks.contains(network)) {
            result = settings.shareResult;
            errorText = result.equals("error") ? settings.shareErrorText : "";
        } else {
            result = "error";
            errorText = "unknown network: " + network;
        }
        String message = "{\"network\":" + Json.quote(network)
                + ",\"result\":" + Json.quote(result) + ",\"errorText\":" + Json.quote(errorText)
                + "}";
        sendToListeners("sharing", "onShareHandler", message);
    }

    // ---- connectivity ----

    synchronized void checkInternetAccess(String url) {
        connectivity().check(url);
    }

    synchronized void startInternetChecking(String url, int intervalSeconds) {
        if (!connectivity().startRepeating(url, intervalSeconds)) {
            System.err.println("ads simulator: startInternetChecking needs an interval above 0 s,"
                    + " got " + intervalSeconds + "; not started");
        }
    }

    synchronized void stopInternetChecking() {
        if (connectivity != null) connectivity.stopRepeating();
    }

    private synchronized ConnectivityCheck connectivity() {
        if (connectivity == null) {
            // A plain class rather than a method reference: no lambda in the plug-in (see Event).
            connectivity = new ConnectivityCheck(settings.internetTimeoutSeconds,
                    new Consumer<Boolean>() {
                        public void accept(Boolean connected) {
                            answerInternet(connected);
                        }
                    });
        }
        return connectivity;
    }

    private synchronized void answerInternet(boolean connected) {
        sendToListeners("internet", "onInternetConnection", connected ? "true" : "false");
    }

    // ---- end of service ----

    /**
     * Takes the network out of service: repeated checks stop and nothing is sent from now on,
     * not even the answer of a check still out, which would reach whoever listens next.
     */
    synchronized void stop() {
        stopped = true;
        if (connectivity != null) connectivity.stopRepeating();
    }

    // ---- what is on screen ----

    synchronized String screen() {
        return screen(open != null, open != null && open.rewarded,
                open != null && open.closable(), open == null ? 0 : open.secondsLeft(),
                open == null ? "" : open.unit.kind, bannerOnScreen, bannerWidth(), bannerHeight(),
                crossShown(), consentType != null);
    }

    /** The screen of a network that shows nothing. */
    static String emptyScreen() {
        return screen(false, false, false, 0, "", false, 0, 0, false, false);
    }

    private static String screen(boolean open, boolean rewarded, boolean closable,
            double secondsLeft, String unit, boolean bannerVisible, int width, int height,
            boolean cross, boolean consent) {
        StringBuilder out = new StringBuilder(200);
        out.append("{\"interstitial\": {\"open\": ").append(open);
        out.append(", \"rewarded\": ").append(rewarded);
        out.append(", \"closable\": ").append(closable);
        out.append(", \"secondsLeft\": ");
        // Milliseconds are all a countdown shows; the rest is float noise of summed frames.
        Json.appendNumber(out, Math.round(secondsLeft * 1000) / 1000.0);
        out.append(", \"unit\": ");
        Json.appendString(out, unit);
        out.append("}, \"banner\": {\"visible\": ").append(bannerVisible);
        out.append(", \"width\": ").append(width);
        out.append(", \"height\": ").append(height);
        out.append(", \"cross\": ").append(cross);
        out.append("}, \"consent\": {\"open\": ").append(consent).append("}}");
        return out.toString();
    }

    // ---- inside ----

    private boolean screenFree() {
        return open == null && consentType == null;
    }

    private void showAutomatically() {
        if (now - lastInterstitialClosed + AdUnit.EPSILON < interstitialDelay) return;
        showInterstitial();
    }

    private void show(AdUnit unit) {
        unit.show();
        open = new Showing(unit);
        sendToListeners(messageType(unit), "onAdEvent", adEvent(messageType(unit), "imp"));
    }

    private void play(double seconds, boolean autoClose) {
        open.seconds += seconds;
        if (open.rewarded && !open.paid
                && open.seconds >= open.unit.settings.length - AdUnit.EPSILON) {
            open.paid = true;
            String success = "{\"bannerType\":\"rewardedVideo\",\"event\":\"success\",\"data\":"
                    + "{\"reward\":" + settings.rewardAmount
                    + ",\"name\":" + Json.quote(settings.rewardName) + "}}";
            sendToListeners("rewardedVideo", "onAdEvent", success);
        }
        if (autoClose && open.seconds >= open.end() - AdUnit.EPSILON) closeOpenAd();
    }

    private void closeOpenAd() {
        Showing closing = open;
        open = null;
        closing.unit.reload();
        if (!closing.rewarded) lastInterstitialClosed = now;
        resumeFromClose = true;
        String type = messageType(closing.unit);
        sendToListeners(type, "onAdEvent", adEvent(type, "closed"));
        if (consentWaiting != null) {
            String waiting = consentWaiting;
            consentWaiting = null;
            openPolicy(waiting);
        }
    }

    private void announceLoad(AdUnit unit, boolean filled) {
        String type = messageType(unit);
        String event;
        if (unit == commercial) {
            event = filled ? "commercialReady" : "commercialFailed";
        } else {
            event = filled ? "ready" : "failed";
        }
        sendToListeners(type, "onAdEvent", adEvent(type, event));
        if (unit == interstitial && !interstitialListener.isEmpty()) {
            send(interstitialListener, filled ? "onInterstitialLoaded" : "onInterstitialFailed",
                    "");
        }
    }

    // The banner reports an impression each time it comes on screen.
    private void updateBanner() {
        boolean shown = bannerWanted && banner.ready();
        if (shown && !bannerOnScreen) {
            sendToListeners("banner", "onAdEvent", adEvent("banner", "imp"));
        }
        bannerOnScreen = shown;
    }

    private boolean crossShown() {
        return !crossObject.isEmpty() && bannerOnScreen;
    }

    private void policy(String event, String type) {
        sendToListeners("policy", "onPolicyHandler", policyEvent(event, type));
    }

    private void sendToListeners(String type, String handler, String text) {
        Set<String> names = listeners.get(type);
        if (names == null) return;
        for (String name : new ArrayList<>(names)) send(name, handler, text);
    }

    private void send(String objectName, String handler, String text) {
        if (!stopped) outbox.send(objectName, handler, text);
    }

    // The house ad reaches the SDK as an interstitial: that is the only kind it knows.
    private static String messageType(AdUnit unit) {
        return unit.kind.equals("commercial") ? "interstitial" : unit.kind;
    }

    private static String adEvent(String type, String event) {
        return "{\"bannerType\":" + Json.quote(type) + ",\"event\":" + Json.quote(event) + "}";
    }

    private static String policyEvent(String event, String type) {
        return "{\"event\":" + Json.quote(event) + ",\"type\":" + Json.quote(type) + "}";
    }

    private static boolean isEmpty(String s) {
        return s == null || s.isEmpty();
    }
}
