package com.tarsel.game;

import tilewarden.jvmtest.Recorder;

// An analytics class without getActivity.
public class tileWarden {
  public void analytics(String id, String label) {
    Recorder.call("com.tarsel.game.tileWarden", "analytics",
        "(Ljava/lang/String;Ljava/lang/String;)V", "other", id, label);
  }
}
