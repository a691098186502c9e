package com.qlv.events;

import com.skyfare.CallLog;
import com.skyfare.Json;
import com.skyfare.JsonReader;
import com.skyfare.NativeMessages;
import java.io.UncheckedIOException;
import java.nio.file.Path;
import java.util.HashMap;

/**
 * Desktop stand-in for the native advertising plug-in: a simulated ad network (see {@link
 * AdNetwork}) behind the plug-in's static calls, answering through {@link NativeMessages}.
 *
 * <p>It keeps no clock: the host calls {@link #tick} every frame with the unscaled frame time,
 * so headless runs stay deterministic. Its behaviour comes from the JSON settings file named by
 * the system property {@code skyfare.adsSettings} (see {@link AdSettings}), read once, on the
 * first call. A file that is missing or faulty is reported on stderr and by {@link
 * #settingsError}; the network then never starts: every query answers false, 0 or "", and no
 * message is ever sent. With {@code skyfare.adsAutoClose} = "true" (headless runs) a shown ad
 * closes itself after its length; otherwise it stays until {@link #desktopClose}.
 *
 * <p>Tests that run many cases in one VM start each on a fresh network with {@link #reset}.
 *
 * <p>Every call except tick, desktopScreen, settingsError and reset appends its line to {@code
 * <data dir>/ads.jsonl}, and so does every message sent back (see {@link CallLog}); a line that
 * cannot be written is reported on stderr and the call goes on, since the record is not the
 * network.
 */
public final class Event {
    /** Name of the file the calls and messages are appended to. */
    public static final String FILE_NAME = "ads.jsonl";
    /** System property with the path of the settings file. */
    public static final String SETTINGS_PROPERTY = "skyfare.adsSettings";
    /** System property: "true" when shown ads close themselves. */
    public static final String AUTO_CLOSE_PROPERTY = "skyfare.adsAutoClose";

    private static boolean loaded;
    private static AdNetwork network;
    private static String settingsError = "";

    private Event() {}

    // ---- the plug-in's contract ----

    public static void newScene() {
        run("newScene", new Action() {
            public void apply(AdNetwork n) {
                n.newScene();
            }
        });
    }

    public static void pauseScene() {
        // The simulator's time is the host's unscaled clock, which a pause does not stop; the
        // pause only tells the next resume apart from the one an ad's close brings.
        run("pauseScene", new Action() {
            public void apply(AdNetwork n) {
                n.pauseScene();
            }
        });
    }

    public static void resumeScene() {
        run("resumeScene", new Action() {
            public void apply(AdNetwork n) {
                n.resumeScene();
            }
        });
    }

    public static void applicationInactive() {
        run("applicationInactive", new Action() {
            public void apply(AdNetwork n) {}
        });
    }

    public static boolean addAdListener(String objectName, String bannerType) {
        return ask("addAdListener", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.addAdListener(objectName, bannerType);
            }
        }, objectName, bannerType);
    }

    public static boolean removeAdListener(String objectName, String bannerType) {
        return ask("removeAdListener", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.removeAdListener(objectName, bannerType);
            }
        }, objectName, bannerType);
    }

    public static void enableCross(String objectName, String handler) {
        run("enableCross", new Action() {
            public void apply(AdNetwork n) {
                if (!n.enableCross(objectName, handler)) {
                    System.err.println("ads simulator: enableCross needs an object and a handler"
                            + " name; the cross stays as it was");
                }
            }
        }, objectName, handler);
    }

    public static void setBannerVisible(boolean visible) {
        run("setBannerVisible", new Action() {
            public void apply(AdNetwork n) {
                n.setBannerVisible(visible);
            }
        }, visible);
    }

    public static boolean setInterstitialListener(String objectName) {
        return ask("setInterstitialListener", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.setInterstitialListener(objectName);
            }
        }, objectName);
    }

    public static void removeInterstitialListener() {
        run("removeInterstitialListener", new Action() {
            public void apply(AdNetwork n) {
                n.removeInterstitialListener();
            }
        });
    }

    public static boolean isInterstitialReady() {
        return ask("isInterstitialReady", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.isInterstitialReady();
            }
        });
    }

    public static void showInterstitial() {
        run("showInterstitial", new Action() {
            public void apply(AdNetwork n) {
                n.showInterstitial();
            }
        });
    }

    public static boolean setInterstitialDelay(int seconds) {
        return ask("setInterstitialDelay", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.setInterstitialDelay(seconds);
            }
        }, seconds);
    }

    public static int getCurrentInterstitialDelay() {
        return ask("getCurrentInterstitialDelay", 0, new Query<Integer>() {
            public Integer apply(AdNetwork n) {
                return n.interstitialDelay();
            }
        });
    }

    public static int timeAfterInterstitial() {
        return ask("timeAfterInterstitial", 0, new Query<Integer>() {
            public Integer apply(AdNetwork n) {
                return n.timeAfterInterstitial();
            }
        });
    }

    public static void showRewardedVideo() {
        run("showRewardedVideo", new Action() {
            public void apply(AdNetwork n) {
                n.showRewardedVideo();
            }
        });
    }

    public static boolean isRewardedVideoReady() {
        return ask("isRewardedVideoReady", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.isRewardedVideoReady();
            }
        });
    }

    public static boolean isCommercialInterstitialReady() {
        return ask("isCommercialInterstitialReady", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return n.isCommercialReady();
            }
        });
    }

    public static int getBannerWidth() {
        return ask("getBannerWidth", 0, new Query<Integer>() {
            public Integer apply(AdNetwork n) {
                return n.bannerWidth();
            }
        });
    }

    public static int getBannerHeight() {
        return ask("getBannerHeight", 0, new Query<Integer>() {
            public Integer apply(AdNetwork n) {
                return n.bannerHeight();
            }
        });
    }

    public static void showPolicyContent() {
        run("showPolicyContent", new Action() {
            public void apply(AdNetwork n) {
                n.showPolicy(false);
            }
        });
    }

    public static void showRegisterPolicyContent() {
        run("showRegisterPolicyContent", new Action() {
            public void apply(AdNetwork n) {
                n.showPolicy(true);
            }
        });
    }

    public static String getPrivacyUrl() {
        return ask("getPrivacyUrl", "", new Query<String>() {
            public String apply(AdNetwork n) {
                return n.settings().privacyUrl;
            }
        });
    }

    public static String getEulaUrl() {
        return ask("getEulaUrl", "", new Query<String>() {
            public String apply(AdNetwork n) {
                return n.settings().eulaUrl;
            }
        });
    }

    public static String getTosUrl() {
        return ask("getTosUrl", "", new Query<String>() {
            public String apply(AdNetwork n) {
                return n.settings().tosUrl;
            }
        });
    }

    public static String getRegisterText() {
        return ask("getRegisterText", "", new Query<String>() {
            public String apply(AdNetwork n) {
                return n.settings().registerText;
            }
        });
    }

    public static boolean isPolicyReady() {
        return ask("isPolicyReady", false, new Query<Boolean>() {
            public Boolean apply(AdNetwork n) {
                return true;
            }
        });
    }

    public static void checkInternetAccess(String url) {
        run("checkInternetAccess", new Action() {
            public void apply(AdNetwork n) {
                n.checkInternetAccess(url);
            }
        }, url);
    }

    public static void startInternetChecking(String url, int timeInterval) {
        run("startInternetChecking", new Action() {
            public void apply(AdNetwork n) {
                n.startInternetChecking(url, timeInterval);
            }
        }, url, timeInterval);
    }

    public static void stopInternetChecking() {
        run("stopInternetChecking", new Action() {
            public void apply(AdNetwork n) {
                n.stopInternetChecking();
            }
        });
    }

    public static String getSocialNetworks() {
        return ask("getSocialNetworks", "", new Query<String>() {
            public String apply(AdNetwork n) {
                StringBuilder out = new StringBuilder();
                Json.appendValue(out, n.settings().socialNetworks);
                return out.toString();
            }
        });
    }

    public static void share(String networkName, HashMap<String, String> parameters) {
        run("share", new Action() {
            public void apply(AdNetwork n) {
                n.share(networkName, parameters);
            }
        }, networkName,
                parameters == null ? new HashMap<String, String>() : parameters);
    }

    // ---- desktop only: the host's clock and the front end ----

    /** Advances the network by one frame's unscaled time (not recorded). */
    public static void tick(float seconds) {
        AdNetwork n = network();
        if (n != null) n.tick(seconds, "true".equals(System.getProperty(AUTO_CLOSE_PROPERTY)));
    }

    /** What is on screen now, as one JSON object (not recorded). */
    public static String desktopScreen() {
        AdNetwork n = network();
        return n == null ? AdNetwork.emptyScreen() : n.screen();
    }

    /** The player closes the ad on screen; ignored until it can be closed. */
    public static void desktopClose() {
        run("desktopClose", new Action() {
            public void apply(AdNetwork n) {
                n.close();
            }
        });
    }

    /** The player answers the open consent dialog. */
    public static void desktopAnswerConsent(boolean accept) {
        run("desktopAnswerConsent", new Action() {
            public void apply(AdNetwork n) {
                n.answerConsent(accept);
            }
        }, accept);
    }

    /** The player presses the banner's cross. */
    public static void desktopClickCross() {
        run("desktopClickCross", new Action() {
            public void apply(AdNetwork n) {
                n.clickCross();
            }
        });
    }

    /** "" when the settings loaded, else the file and what is wrong with it (not recorded). */
    public static String settingsError() {
        network();
        synchronized (Event.class) {
            return settingsError;
        }
    }

    // ---- tests ----

    /**
     * Back to the start state, for tests that run many cases in one VM (not recorded): the
     * network in use stops and drops whatever it would still send, answers of connectivity
     * checks still out included, and the settings are read again, as at start, on the next
     * call, from the file the system property {@code skyfare.adsSettings} names by then.
     */
    public static synchronized void reset() {
        if (network != null) network.stop();
        network = null;
        loaded = false;
        settingsError = "";
    }

    // ---- inside ----

    // What a call does to the network. The calls are plain classes, not lambdas: a VM's first
    // lambda boots its method-handle machinery, which the game's start would wait for.
    private interface Action {
        void apply(AdNetwork network);
    }

    private interface Query<T> {
        T apply(AdNetwork network);
    }

    private static void run(String method, Action action, Object... args) {
        record(method, args);
        AdNetwork n = network();
        if (n != null) action.apply(n);
    }

    private static <T> T ask(String method, T whenOff, Query<T> query,
            Object... args) {
        record(method, args);
        AdNetwork n = network();
        return n == null ? whenOff : query.apply(n);
    }

    // The network, set up on first use; null when its settings could not be read.
    private static synchronized AdNetwork network() {
        if (loaded) return network;
        loaded = true;
        String path = System.getProperty(SETTINGS_PROPERTY);
        if (path == null || path.isEmpty()) {
            settingsError = "no settings file: the system property " + SETTINGS_PROPERTY
                    + " is not set";
        } else {
            try {
                network = new AdNetwork(AdSettings.load(Path.of(path)), new AdNetwork.Outbox() {
                    public void send(String objectName, String handler, String text) {
                        Event.send(objectName, handler, text);
                    }
                });
            } catch (JsonReader.Failure e) {
                settingsError = path + ": " + e.getMessage();
            } catch (RuntimeException e) {
                // A path the file system cannot even name.
                settingsError = path + ": " + e;
            }
        }
        if (network == null) {
            System.err.println("ads simulator: " + settingsError
                    + "; the network is off and answers not ready to everything");
        }
        return network;
    }

    private static void send(String objectName, String handler, String text) {
        try {
            CallLog.message(FILE_NAME, handler, text);
        } catch (UncheckedIOException e) {
            System.err.println("ads simulator: cannot record the message " + handler + ": "
                    + e.getCause());
        }
        NativeMessages.send(objectName, handler, text);
    }

    private static void record(String method, Object... args) {
        try {
            CallLog.call(FILE_NAME, method, args);
        } catch (UncheckedIOException e) {
            System.err.println("ads simulator: cannot record the call " + method + ": "
                    + e.getCause());
        }
    }
}
