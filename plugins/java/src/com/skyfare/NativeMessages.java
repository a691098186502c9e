package com.skyfare;

/**
 * Messages from Java to named scene objects of the native side, the way plug-ins answer.
 *
 * <p>The native side registers {@link #send} when it starts the VM. Any thread may call it; the
 * message is delivered on the game's main thread at the start of the next frame.
 */
public final class NativeMessages {
    private NativeMessages() {}

    /** Queues method(message) for the active scene object called objectName. */
    public static native void send(String objectName, String method, String message);
}
