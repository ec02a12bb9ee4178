package tilewarden.jvmtest;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

// One scenario per run: java tilewarden.jvmtest.Scenario NAME DATA_DIR. The host
// classes on the class path (a full host or one with a part missing) load the
// game's library in their static initialiser, as an Android activity does.
public final class Scenario {
  private Scenario() {}

  static Class<?> hostClass(String name) throws ClassNotFoundException {
    return Class.forName(name);
  }

  // The host delivering the device identifier (native getUDID).
  static void deliverUDID(String id) throws Exception {
    invokeNative("com.tarsel.app.tileWarden", "getUDID", String.class, id);
  }

  // The share listener reporting (native shareResult).
  static void deliverShare(boolean ok) throws Exception {
    invokeNative("com.tarsel.utils.UMengShareListener", "shareResult", boolean.class, ok);
  }

  static void invokeNative(String cls, String name, Class<?> type, Object arg) throws Exception {
    Method m = hostClass(cls).getMethod(name, type);
    try {
      m.invoke(null, arg);
    } catch (InvocationTargetException e) {
      throw new RuntimeException("native " + name + " left an exception: " + e.getCause(), e);
    }
  }

  static void send(String tag, String code) {
    Recorder.result(tag, Probe.callExternal(code, null, null, null));
  }

  public static void main(String[] argv) throws Exception {
    String name = argv[0];
    hostClass("com.tarsel.app.tileWarden");  // loads the game's library
    Probe.launch(argv[1]);
    switch (name) {
      case "deliveries": {
        Recorder.result("udidBefore", Probe.udidHex());
        deliverUDID("A1b2-\u00fc-\uD83D\uDE00");
        Recorder.result("udid", Probe.udidHex());
        Recorder.result("stored", Probe.storedHex("device_UDID"));
        deliverUDID("");
        Recorder.result("udidEmpty", Probe.udidHex());
        deliverUDID("before-null");
        deliverUDID(null);
        Recorder.result("udidNull", Probe.udidHex());
        deliverShare(false);
        Recorder.result("shareFalse", Probe.storedHex("TWMissionAch_5"));
        deliverShare(true);
        Recorder.result("shareTrue", Probe.storedHex("TWMissionAch_5"));
        Recorder.result("shareDigest", Probe.storedHex("TWMissionAch_5_MD5"));
        deliverShare(true);
        Recorder.result("shareAgain", Probe.storedHex("TWMissionAch_5"));
        // From a thread of the host that is not the engine thread: kept until
        // the engine thread's next frame.
        Thread host = new Thread(() -> {
          try {
            deliverUDID("late");
          } catch (Exception e) {
            throw new RuntimeException(e);
          }
        });
        host.start();
        host.join();
        Recorder.result("udidOffThread", Probe.udidHex());
        Probe.engineFrame();
        Recorder.result("udidAfterFrame", Probe.udidHex());
        break;
      }
      case "calls":
        send("code1", "1");
        send("code10", "10");
        Recorder.result("allFour", Probe.callExternal("9", "a", "b\u00e9", "c"));
        Recorder.result("eventNoLabel", Probe.analytics("start", null));
        Recorder.result("eventLabel", Probe.analytics("level", "5"));
        Recorder.result("nativeThread", Probe.callExternalFromNativeThread("6"));
        break;
      case "failures":
        Recorder.mode = Recorder.Mode.NULL_ACTIVITY;
        send("nullActivity", "7");
        Recorder.result("nullActivityEvent", Probe.analytics("e", null));
        Recorder.mode = Recorder.Mode.FOREIGN_ACTIVITY;
        send("foreignActivity", "7");
        Recorder.mode = Recorder.Mode.THROW_IN_GET_ACTIVITY;
        send("throwInGetActivity", "7");
        Recorder.mode = Recorder.Mode.THROW_IN_CALL;
        send("throwInCall", "7");
        Recorder.mode = Recorder.Mode.NORMAL;
        send("afterwards", "7");
        break;
      case "missing":
        // A host without a method (or without the analytics class at all).
        send("code", "7");
        Recorder.result("event", Probe.analytics("e", "l"));
        deliverUDID("still-delivered");
        Recorder.result("udid", Probe.udidHex());
        break;
      default:
        throw new IllegalArgumentException("no scenario " + name);
    }
    System.out.println("done");
  }
}
