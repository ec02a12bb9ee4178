package tilewarden.jvmtest;

// What the host's classes were asked by the native side, one line per call on
// standard output, and how they answer: the test sets a mode before each step.
public final class Recorder {
  public enum Mode { NORMAL, NULL_ACTIVITY, FOREIGN_ACTIVITY, THROW_IN_GET_ACTIVITY, THROW_IN_CALL }

  public static volatile Mode mode = Mode.NORMAL;

  private Recorder() {}

  // Quoted, with everything outside printable ASCII as \\uXXXX, so the line
  // does not depend on the console's encoding.
  static String quote(String s) {
    if (s == null) return "null";
    StringBuilder q = new StringBuilder("\"");
    for (char c : s.toCharArray()) {
      if (c >= 32 && c < 127) q.append(c);
      else q.append(String.format("\\u%04x", (int) c));
    }
    return q.append('"').toString();
  }

  // className as the JVM names it, the method with its declared signature, the
  // receiver ("activity" when it is the object getActivity handed out) and the
  // arguments in order.
  public static synchronized void call(String className, String method, String signature,
                                       String receiver, String... args) {
    StringBuilder line = new StringBuilder("call: ").append(className).append('.')
        .append(method).append(signature).append(" on=").append(receiver);
    for (String a : args) line.append(' ').append(quote(a));
    System.out.println(line);
    System.out.flush();
  }

  public static void result(String what, Object value) {
    System.out.println("result: " + what + "=" + value);
    System.out.flush();
  }
}
