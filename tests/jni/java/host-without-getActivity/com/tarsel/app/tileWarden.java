package com.tarsel.app;

import tilewarden.jvmtest.Recorder;

// An activity class that never got its getActivity.
public class tileWarden {
  static {
    System.loadLibrary("tilewarden_jni");
  }

  public void callExternal(String code, String a, String b, String c) {
    Recorder.call("com.tarsel.app.tileWarden", "callExternal",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "other",
        code, a, b, c);
  }

  public static native void getUDID(String id);
}
