// JniHelper: the desktop stand-in for the host application's Java side.
// The game names Java classes and methods ("com/tarsel/app/tileWarden",
// "callExternal", ...); here the host (the driver, a test) registers a function
// under that class and method instead, and every call is recorded with its
// arguments, so what the game sent can be checked. Arguments the game leaves
// absent reach Java as null; here they are an empty optional.
// When a Java virtual machine has loaded the game as a shared library, a
// JavaVMCalls installed by it answers callActivityMethod instead (engine/jni/).
// Thread-safe; a registered function runs outside the lock and may call back in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class JniHelper {
 public:
  using Arg = std::optional<std::string>;
  using Method = std::function<std::string(const std::vector<Arg>& args)>;

  struct Call {
    std::string className;
    std::string methodName;
    std::string signature;  // as the game gave it, "" when it gave none
    std::vector<Arg> args;
  };

  // Replaces an earlier registration of the same class and method.
  static void registerStaticMethod(const std::string& className, const std::string& methodName,
                                   Method fn);
  static bool isMethodRegistered(const std::string& className, const std::string& methodName);
  // Forgets every registration and every recorded call.
  static void reset();

  // Records the call, then runs the registered function and returns its result;
  // without one, logs "JNI method not found: class.method" and returns "".
  static std::string callStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::vector<Arg>& args = {},
                                      const std::string& signature = "");

  static std::vector<Call> calls();
  static void clearCalls();

  // The one way the game reaches the host's Java side: className's static
  // "getActivity" ("()Ljava/lang/Object;") gives the activity object, and its
  // instance method methodName, resolved on the same class with signature, gets
  // args in order (absent ones as null). Nothing is cached between calls.
  // False when a step fails (the class or a method missing, a null activity, an
  // exception on the Java side); every failure is logged, and leaves nothing
  // behind. Without a virtual machine the registered stand-ins take the two
  // steps, and each is recorded as a call.
  static bool callActivityMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature, const std::vector<Arg>& args);

  // The calls of a real Java virtual machine; installed when one loads the
  // library, removed when it unloads it.
  class JavaVMCalls {
   public:
    virtual ~JavaVMCalls() = default;
    virtual bool callActivityMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature, const std::vector<Arg>& args) = 0;
  };
  // Null goes back to the stand-ins. reset() leaves it in place. Not owned.
  static void setJavaVMCalls(JavaVMCalls* calls);
  static bool hasJavaVM();

  // A host that has no Java side at all (the desktop) says so once, at start:
  // from then on, while no virtual machine is installed, a call to a class
  // without a registered "getActivity" fails at once without a line of its
  // own, and the caller's one line tells what was not sent. reset() leaves it.
  static void setNoJavaSide(bool none);
  // True while that holds: declared, and no virtual machine installed.
  static bool hasNoJavaSide();
};

}  // namespace engine
