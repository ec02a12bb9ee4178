package com.tarsel.utils;

// The host's share listener: reports the end of a share to the game.
public class UMengShareListener {
  public static native void shareResult(boolean ok);
}
