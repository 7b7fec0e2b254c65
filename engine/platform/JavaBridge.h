#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Static method calls into the app's Java part, by class, method and JNI signature. Calls are
// synchronous and made on the main thread. On this platform a registry of handlers stands in for
// the Java part: the host (or a test) registers what the Java side would answer. A class or
// method that is not there, or a signature that does not fit the arguments, logs an error naming
// class, method and signature, and the call yields the default: nothing, false or "".
class JavaBridge {
 public:
  using Arg = std::variant<bool, int, std::string>;
  // What a Java method gives back: nothing (void, or a null String), a boolean or a String.
  using Result = std::variant<std::monostate, bool, std::string>;
  using Handler = std::function<Result(const std::vector<Arg>& args)>;

  struct Call {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<Arg> args;
    bool found = false;  // a handler answered it
  };

  static void registerStaticMethod(const std::string& className, const std::string& methodName,
                                   const std::string& signature, Handler handler);
  static void unregisterClass(const std::string& className);

  template <class... Args>
  static void callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                   const std::string& signature, Args&&... args) {
    call(className, methodName, signature, 'V', {toArg(std::forward<Args>(args))...});
  }
  template <class... Args>
  static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, Args&&... args) {
    Result r = call(className, methodName, signature, 'Z', {toArg(std::forward<Args>(args))...});
    return std::holds_alternative<bool>(r) && std::get<bool>(r);
  }
  template <class... Args>
  static std::string callStaticStringMethod(const std::string& className,
                                            const std::string& methodName,
                                            const std::string& signature, Args&&... args) {
    Result r = call(className, methodName, signature, 'S', {toArg(std::forward<Args>(args))...});
    return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string();
  }

  // The last calls made (at most the limit), oldest first, answered or not. The log is for
  // tests and diagnostics; bounded so that a long run does not keep every call.
  static const std::deque<Call>& getCallLog();
  static void clearCallLog();
  static constexpr size_t kDefaultCallLogLimit = 1000;
  // At least one; older calls are dropped at once when the limit shrinks.
  static void setCallLogLimit(size_t limit);
  static size_t getCallLogLimit();
  // Forgets handlers and calls (the limit stays).
  static void reset();

 private:
  // Exact conversions, so that a string literal never turns into a boolean.
  static Arg toArg(bool value) { return Arg(std::in_place_type<bool>, value); }
  static Arg toArg(int value) { return Arg(std::in_place_type<int>, value); }
  static Arg toArg(const std::string& value) { return Arg(std::in_place_type<std::string>, value); }
  static Arg toArg(const char* value) { return toArg(std::string(value ? value : "")); }

  // resultKind: 'V' void, 'Z' boolean, 'S' String.
  static Result call(const std::string& className, const std::string& methodName,
                     const std::string& signature, char resultKind, std::vector<Arg> args);
};

}  // namespace engine
