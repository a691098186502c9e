package com.qlv.events;

import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.time.Duration;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.function.Consumer;

/**
 * Connectivity as the plug-in reports it: a real HTTP GET of the url, off the caller's thread,
 * with a short time-out. Any HTTP answer, whatever its status, means the network is there; a
 * refused connection, a time-out or a url that is not http(s) means it is not. Repeated checks
 * run on the simulated clock ({@link #advance}); a repeat is skipped while the previous one is
 * still out, so a slow network never piles requests up. The HTTP client (with its TLS set-up,
 * the dearest part of the plug-in's start) is made at the first check, on a thread of its own,
 * so neither the start nor the check's caller waits for it.
 */
final class ConnectivityCheck {
    private final Duration timeout;
    private final Consumer<Boolean> answer;
    private CompletableFuture<HttpClient> client;
    private final AtomicBoolean repeatInFlight = new AtomicBoolean(false);
    private String repeatUrl;
    private double interval;
    private double untilNext;

    /** answer gets each result, on whatever thread the check ends. */
    ConnectivityCheck(double timeoutSeconds, Consumer<Boolean> answer) {
        this.timeout = Duration.ofMillis((long) (timeoutSeconds * 1000));
        this.answer = answer;
    }

    private synchronized CompletableFuture<HttpClient> client() {
        if (client == null) {
            client = CompletableFuture.supplyAsync(() -> HttpClient.newBuilder()
                    .version(HttpClient.Version.HTTP_1_1)
                    .connectTimeout(timeout)
                    .followRedirects(HttpClient.Redirect.NEVER)
                    .build());
        }
        return client;
    }

    /** One check of url; the answer comes later. */
    void check(String url) {
        start(url, null);
    }

    /** Checks url now and then every intervalSeconds of simulated time; false when refused. */
    boolean startRepeating(String url, int intervalSeconds) {
        if (intervalSeconds <= 0) return false;
        repeatUrl = url;
        interval = intervalSeconds;
        untilNext = interval;
        startRepeat();
        return true;
    }

    void stopRepeating() {
        repeatUrl = null;
    }

    /** Moves the repeat timer on by dt seconds. */
    void advance(double dt) {
        if (repeatUrl == null) return;
        untilNext -= dt;
        if (untilNext > AdUnit.EPSILON) return;
        untilNext = interval;
        startRepeat();
    }

    private void startRepeat() {
        if (!repeatInFlight.compareAndSet(false, true)) return;
        start(repeatUrl, repeatInFlight);
    }

    private void start(String url, AtomicBoolean inFlight) {
        HttpRequest request;
        try {
            URI uri = new URI(url == null ? "" : url);
            String scheme = uri.getScheme();
            if (uri.getHost() == null || !("http".equalsIgnoreCase(scheme)
                                                  || "https".equalsIgnoreCase(scheme))) {
                throw new IllegalArgumentException("not an http(s) url");
            }
            request = HttpRequest.newBuilder(uri).timeout(timeout).GET().build();
        } catch (Exception e) {
            System.err.println("ads simulator: connectivity check of \"" + url
                    + "\" cannot start: " + e.getMessage());
            finish(inFlight, false);
            return;
        }
        final HttpRequest ready = request;
        client().thenCompose(c -> c.sendAsync(ready, HttpResponse.BodyHandlers.discarding()))
                .whenComplete((response, failure) -> finish(inFlight, failure == null));
    }

    private void finish(AtomicBoolean inFlight, boolean connected) {
        if (inFlight != null) inFlight.set(false);
        answer.accept(connected);
    }
}
