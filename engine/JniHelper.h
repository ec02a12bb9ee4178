// JniHelper: the desktop stand-in for the host application's Java side.
// The game names Java classes and methods ("com/tarsel/app/tileWarden",
// "callExternal", ...); here the host (the driver, a test) registers a function
// under that class and method instead, and every call is recorded with its
// arguments, so what the game sent can be checked. Arguments the game leaves
// absent reach Java as null; here they are an empty optional.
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
};

}  // namespace engine
