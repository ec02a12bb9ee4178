package tilewarden.jvmtest;

// The test's handle on the game inside the loaded library: what the game would
// do on its engine thread (send a code, an analytics event), and what it stored.
public final class Probe {
  static {
    System.loadLibrary("tilewarden_jni_probe");
  }

  private Probe() {}

  // Points the store at dataDir and makes the bridge, as launch does; the
  // calling thread becomes the engine thread.
  public static native void launch(String dataDir);

  public static native boolean callExternal(String code, String a, String b, String c);

  // The same, from a native thread the VM has never seen.
  public static native boolean callExternalFromNativeThread(String code);

  // label null: the one-argument form.
  public static native boolean analytics(String id, String label);

  // The stored bytes of a key in hex ("" when missing or empty).
  public static native String storedHex(String key);

  // What NormalCrossTool.getUDID() answers, in hex.
  public static native String udidHex();

  // Applies what the host delivered from other threads (as the next frame would).
  public static native void engineFrame();
}
