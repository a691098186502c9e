package com.qlv.events;

import com.skyfare.JsonReader;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the simulated ad network does, read from its JSON settings file
 * ({@code assets/ads/ad_network.json} ships with the game). Every key is optional and falls back
 * to the value below; an unknown key, a value of the wrong type or out of range is a fault, so a
 * misspelt setting is never silently ignored. Times are seconds of the host's unscaled clock.
 *
 * <pre>
 * interstitialDelay   least time between automatic interstitials (newScene / resumeScene), 60
 * banner              unit: loadDelay 1, fill true, retryDelay 10; width 320, height 50 (pixels)
 * interstitial        unit: loadDelay 2, fill true, retryDelay 10; length 5 (how long it plays
 *                     before it closes itself headless), closableAfter 3 (when the close button
 *                     appears)
 * commercial          the house-ad interstitial, shown when no network interstitial is ready:
 *                     loadDelay 3, fill true, retryDelay 10, length 5, closableAfter 3
 * rewardedVideo       unit: loadDelay 3, fill true, retryDelay 10; length 10 (closable once it
 *                     has played, when it pays), reward {name "coins", amount 5}
 * consent             show true: showPolicyContent opens the dialog; false: consent is not asked
 *                     here and counts as accepted at once
 * policy              type "gdpr" and registerType "register" (the type texts of the policy
 *                     messages), privacyUrl, eulaUrl, tosUrl, registerText
 * sharing             networks ["fb", "vk"]; result "complete", "canceled" or
 *                     "error" (what sharing to a listed network answers), errorText
 * internet            timeoutSeconds 3 (of each connectivity check, real time)
 * </pre>
 */
final class AdSettings {
    /** Longest time any setting may name: a day is far beyond any sensible delay. */
    private static final double MAX_SECONDS = 86400;
    private static final int MAX_PIXELS = 10000;

    /** One ad unit's loading behaviour, and how it plays once shown. */
    static final class Unit {
        double loadDelay;
        boolean fill = true;
        double retryDelay = 10;
        double length;
        double closableAfter;

        Unit(double loadDelay, double length, double closableAfter) {
            this.loadDelay = loadDelay;
            this.length = length;
            this.closableAfter = closableAfter;
        }
    }

    double interstitialDelay = 60;
    final Unit banner = new Unit(1, 0, 0);
    int bannerWidth = 320;
    int bannerHeight = 50;
    final Unit interstitial = new Unit(2, 5, 3);
    final Unit commercial = new Unit(3, 5, 3);
    final Unit rewardedVideo = new Unit(3, 10, 10);
    String rewardName = "coins";
    int rewardAmount = 5;
    boolean consentShown = true;
    String policyType = "gdpr";
    String registerPolicyType = "register";
    String privacyUrl = "https://skyfare.invalid/privacy";
    String eulaUrl = "https://skyfare.invalid/eula";
    String tosUrl = "https://skyfare.invalid/tos";
    String registerText = "Sign up to keep your progress on every device.";
    List<String> socialNetworks = List.of("fb", "vk");
    String shareResult = "complete";
    String shareErrorText = "";
    double internetTimeoutSeconds = 3;

    /** Settings read from a file; JsonReader.Failure names the fault (not the file). */
    static AdSettings load(Path file) throws JsonReader.Failure {
        AdSettings s = new AdSettings();
        Section root = new Section("", asObject(JsonReader.parseFile(file), "the document"));
        root.only("interstitialDelay", "banner", "interstitial", "commercial", "rewardedVideo",
                "consent", "policy", "sharing", "internet");
        s.interstitialDelay = root.seconds("interstitialDelay", s.interstitialDelay);

        Section banner = root.section("banner");
        banner.only("loadDelay", "fill", "retryDelay", "width", "height");
        s.readLoading(banner, s.banner);
        s.bannerWidth = banner.integer("width", s.bannerWidth, 0, MAX_PIXELS);
        s.bannerHeight = banner.integer("height", s.bannerHeight, 0, MAX_PIXELS);

        for (Section unit : List.of(root.section("interstitial"), root.section("commercial"))) {
            unit.only("loadDelay", "fill", "retryDelay", "length", "closableAfter");
            Unit u = unit.name.equals("interstitial") ? s.interstitial : s.commercial;
            s.readLoading(unit, u);
            u.length = unit.positiveSeconds("length", u.length);
            u.closableAfter = unit.seconds("closableAfter", u.closableAfter);
        }

        Section video = root.section("rewardedVideo");
        video.only("loadDelay", "fill", "retryDelay", "length", "reward");
        s.readLoading(video, s.rewardedVideo);
        s.rewardedVideo.length = video.positiveSeconds("length", s.rewardedVideo.length);
        s.rewardedVideo.closableAfter = s.rewardedVideo.length;
        Section reward = video.section("reward");
        reward.only("name", "amount");
        s.rewardName = reward.text("name", s.rewardName);
        s.rewardAmount = reward.integer("amount", s.rewardAmount, 0, Integer.MAX_VALUE);

        Section consent = root.section("consent");
        consent.only("show");
        s.consentShown = consent.flag("show", s.consentShown);

        Section policy = root.section("policy");
        policy.only("type", "registerType", "privacyUrl", "eulaUrl", "tosUrl", "registerText");
        s.policyType = policy.text("type", s.policyType);
        s.registerPolicyType = policy.text("registerType", s.registerPolicyType);
        s.privacyUrl = policy.text("privacyUrl", s.privacyUrl);
        s.eulaUrl = policy.text("eulaUrl", s.eulaUrl);
        s.tosUrl = policy.text("tosUrl", s.tosUrl);
        s.registerText = policy.text("registerText", s.registerText);

        Section sharing = root.section("sharing");
        sharing.only("networks", "result", "errorText");
        s.socialNetworks = sharing.texts("networks", s.socialNetworks);
        s.shareResult = sharing.oneOf("result", s.shareResult, "complete", "canceled", "error");
        s.shareErrorText = sharing.text("errorText", s.shareErrorText);

        Section internet = root.section("internet");
        internet.only("timeoutSeconds");
        s.internetTimeoutSeconds =
                internet.positiveSeconds("timeoutSeconds", s.internetTimeoutSeconds);
        return s;
    }

    private void readLoading(Section section, Unit unit) throws JsonReader.Failure {
        unit.loadDelay = section.seconds("loadDelay", unit.loadDelay);
        unit.fill = section.flag("fill", unit.fill);
        unit.retryDelay = section.seconds("retryDelay", unit.retryDelay);
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> asObject(Object value, String what)
            throws JsonReader.Failure {
        if (!(value instanceof Map)) throw new JsonReader.Failure(what + " is not an object");
        return (Map<String, Object>) value;
    }

    /** One object of the file, with typed reads that name the offending key. */
    private static final class Section {
        final String name;
        final String path;
        final Map<String, Object> values;

        Section(String path, Map<String, Object> values) {
            this.path = path;
            this.name = path.substring(path.lastIndexOf('.') + 1);
            this.values = values;
        }

        void only(String... keys) throws JsonReader.Failure {
            Set<String> known = Set.of(keys);
            for (String key : values.keySet()) {
                if (!known.contains(key)) throw new JsonReader.Failure("unknown key " + where(key));
            }
        }

        Section section(String key) throws JsonReader.Failure {
            Object v = values.get(key);
            Map<String, Object> inner =
                    v == null ? Collections.emptyMap() : asObject(v, where(key));
            return new Section(path.isEmpty() ? key : path + "." + key, inner);
        }

        double seconds(String key, double fallback) throws JsonReader.Failure {
            double v = number(key, fallback);
            if (v < 0 || v > MAX_SECONDS) throw invalid(key, "from 0 to " + (long) MAX_SECONDS);
            return v;
        }

        double positiveSeconds(String key, double fallback) throws JsonReader.Failure {
            double v = number(key, fallback);
            if (!(v > 0) || v > MAX_SECONDS) {
                throw invalid(key, "above 0 and at most " + (long) MAX_SECONDS);
            }
            return v;
        }

        int integer(String key, int fallback, int min, int max) throws JsonReader.Failure {
            double v = number(key, fallback);
            if (v != Math.rint(v) || v < min || v > max) {
                throw invalid(key, "a whole number from " + min + " to " + max);
            }
            return (int) v;
        }

        boolean flag(String key, boolean fallback) throws JsonReader.Failure {
            Object v = values.get(key);
            if (v == null) return fallback;
            if (!(v instanceof Boolean)) throw invalid(key, "true or false");
            return (Boolean) v;
        }

        String text(String key, String fallback) throws JsonReader.Failure {
            Object v = values.get(key);
            if (v == null) return fallback;
            if (!(v instanceof String)) throw invalid(key, "a string");
            return (String) v;
        }

        String oneOf(String key, String fallback, String... allowed) throws JsonReader.Failure {
            String v = text(key, fallback);
            if (!List.of(allowed).contains(v)) {
                throw invalid(key, "one of " + String.join(", ", allowed));
            }
            return v;
        }

        List<String> texts(String key, List<String> fallback) throws JsonReader.Failure {
            Object v = values.get(key);
            if (v == null) return fallback;
            if (!(v instanceof List)) throw invalid(key, "an array of strings");
            List<String> out = new ArrayList<>();
            for (Object item : (List<?>) v) {
                if (!(item instanceof String)) throw invalid(key, "an array of strings");
                out.add((String) item);
            }
            return List.copyOf(out);
        }

        private double number(String key, double fallback) throws JsonReader.Failure {
            Object v = values.get(key);
            if (v == null) return fallback;
            if (!(v instanceof Double)) throw invalid(key, "a number");
            return (Double) v;
        }

        private String where(String key) {
            return '"' + (path.isEmpty() ? key : path + "." + key) + '"';
        }

        private JsonReader.Failure invalid(String key, String expected) {
            return new JsonReader.Failure(where(key) + " must be " + expected);
        }
    }
}
