package com.tarsel.app;

import tilewarden.jvmtest.Recorder;

// An activity class without callExternal (a callExternal of another shape does
// not count); the analytics class is missing from this host altogether.
public class tileWarden {
  static {
    System.loadLibrary("tilewarden_jni");
  }

  static final tileWarden activity = new tileWarden();

  public static Object getActivity() {
    Recorder.call("com.tarsel.app.tileWarden", "getActivity", "()Ljava/lang/Object;", "class");
    return activity;
  }

  public void callExternal(String code) {
    Recorder.call("com.tarsel.app.tileWarden", "callExternal", "(Ljava/lang/String;)V",
        "activity", code);
  }

  public static native void getUDID(String id);
}
