package com.tarsel.game;

import tilewarden.jvmtest.Recorder;

// The host's analytics class.
public class tileWarden {
  static final tileWarden activity = new tileWarden();

  public static Object getActivity() {
    Recorder.call("com.tarsel.game.tileWarden", "getActivity", "()Ljava/lang/Object;", "class");
    return Recorder.mode == Recorder.Mode.NULL_ACTIVITY ? null : activity;
  }

  public void analytics(String id, String label) {
    Recorder.call("com.tarsel.game.tileWarden", "analytics",
        "(Ljava/lang/String;Ljava/lang/String;)V", this == activity ? "activity" : "other", id,
        label);
  }
}
