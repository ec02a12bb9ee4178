package com.tarsel.app;

import tilewarden.jvmtest.Recorder;

// The host's activity class, as complete as the game expects it.
public class tileWarden {
  static {
    System.loadLibrary("tilewarden_jni");
  }

  static final tileWarden activity = new tileWarden();

  public static Object getActivity() {
    Recorder.call("com.tarsel.app.tileWarden", "getActivity", "()Ljava/lang/Object;", "class");
    switch (Recorder.mode) {
      case NULL_ACTIVITY:
        return null;
      case FOREIGN_ACTIVITY:
        return new Object();
      case THROW_IN_GET_ACTIVITY:
        throw new IllegalStateException("no activity yet");
      default:
        return activity;
    }
  }

  public void callExternal(String code, String a, String b, String c) {
    Recorder.call("com.tarsel.app.tileWarden", "callExternal",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        this == activity ? "activity" : "other", code, a, b, c);
    if (Recorder.mode == Recorder.Mode.THROW_IN_CALL) throw new RuntimeException("host failed");
  }

  public static native void getUDID(String id);
}
