package com.qlv.events;

/**
 * One ad unit of the simulated network: it loads for its load delay, then has an ad (fill) or
 * not (no fill, tried again after the retry delay); a shown ad is used up and the unit loads
 * anew when it closes. Time only moves in {@link #advance}.
 */
final class AdUnit {
    /** Slack for sums of frame times that should land exactly on a delay. */
    static final double EPSILON = 1e-6;

    enum State { LOADING, READY, NO_FILL, SHOWING }

    /** "banner", "interstitial", "commercial" or "rewardedVideo". */
    final String kind;
    final AdSettings.Unit settings;
    private State state = State.LOADING;
    private double remaining;

    AdUnit(String kind, AdSettings.Unit settings) {
        this.kind = kind;
        this.settings = settings;
        this.remaining = settings.loadDelay;
    }

    /**
     * Moves the unit on by dt seconds; returns READY or NO_FILL when a load ended in this step
     * (the caller announces it), null otherwise.
     */
    State advance(double dt) {
        if (state == State.LOADING) {
            remaining -= dt;
            if (remaining > EPSILON) return null;
            state = settings.fill ? State.READY : State.NO_FILL;
            remaining = settings.retryDelay;
            return state;
        }
        if (state == State.NO_FILL) {
            remaining -= dt;
            if (remaining <= EPSILON) {
                state = State.LOADING;
                remaining = settings.loadDelay;
            }
        }
        return null;
    }

    State state() {
        return state;
    }

    boolean ready() {
        return state == State.READY;
    }

    /** The ready ad goes on screen. */
    void show() {
        state = State.SHOWING;
    }

    /** The shown ad closed: load the next one. */
    void reload() {
        state = State.LOADING;
        remaining = settings.loadDelay;
    }
}
