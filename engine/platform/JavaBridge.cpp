/*
 * Answers static Java calls from handlers in one registry, created on first use and deleted by the
 * singleton reset. Each call is logged before anything is checked; then its signature is compared
 * with the one its arguments need, and its handler is looked up and run. A failed check logs an
 * error and yields an empty result, which the typed wrappers in the header turn into false or an
 * empty string.
 */
#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"

namespace engine {
namespace {

struct Registry {
  // class -> (method + signature) -> handler
  std::map<std::string, std::map<std::string, JavaBridge::Handler>> classes;
  std::deque<JavaBridge::Call> log;
  size_t logLimit = JavaBridge::kDefaultCallLogLimit;

  // Drops the oldest calls until `room` more fit: with a limit of 3 and 3 entries, trimLog(1)
  // drops one, and the push that follows brings the log back to 3.
  void trimLog(size_t room) {
    while (log.size() + room > logLimit && !log.empty())
      log.pop_front();
  }
};

Registry* s_registry = nullptr;

Registry& registry() {
  if (!s_registry) {
    s_registry = new Registry();
    registerSingletonReset([] {
      delete s_registry;
      s_registry = nullptr;
    });
  }
  return *s_registry;
}

// The JNI signature that the arguments and the result kind call for.
std::string signatureOf(const std::vector<JavaBridge::Arg>& args, char resultKind) {
  // Indexed by the variant's index, so the order must match the alternatives of Arg: (true, 5)
  // with result 'Z' gives "(ZI)Z".
  static const char* const codes[] = {"Z", "I", "Ljava/lang/String;"};
  std::string signature = "(";
  for (const JavaBridge::Arg& arg : args)
    signature += codes[arg.index()];
  signature += ")";
  signature += resultKind == 'S' ? "Ljava/lang/String;" : std::string(1, resultKind);
  return signature;
}

}  // namespace

void JavaBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, Handler handler) {
  // The signature is part of the key, so overloads stay apart; registering the same pair again
  // replaces the handler.
  registry().classes[className][methodName + signature] = std::move(handler);
}

void JavaBridge::unregisterClass(const std::string& className) {
  registry().classes.erase(className);
}

const std::deque<JavaBridge::Call>& JavaBridge::getCallLog() {
  return registry().log;
}

void JavaBridge::clearCallLog() {
  registry().log.clear();
}

void JavaBridge::setCallLogLimit(size_t limit) {
  Registry& r = registry();
  r.logLimit = std::max<size_t>(limit, 1);
  r.trimLog(0);
}

size_t JavaBridge::getCallLogLimit() {
  return registry().logLimit;
}

void JavaBridge::reset() {
  registry().classes.clear();
  registry().log.clear();
}

JavaBridge::Result JavaBridge::call(const std::string& className, const std::string& methodName,
                                    const std::string& signature, char resultKind,
                                    std::vector<Arg> args) {
  Registry& r = registry();
  r.trimLog(1);
  r.log.push_back(Call{className, methodName, signature, args, false});
  const char* cls = className.c_str();
  const char* method = methodName.c_str();
  const char* sig = signature.c_str();

  if (signature != signatureOf(args, resultKind)) {
    logError("JavaBridge: signature %s does not fit the call of %s.%s", sig, cls, method);
    return {};
  }
  auto found = r.classes.find(className);
  if (found == r.classes.end()) {
    logError("JavaBridge: class %s not found (method %s, signature %s)", cls, method, sig);
    return {};
  }
  auto handler = found->second.find(methodName + signature);
  if (handler == found->second.end() || !handler->second) {
    logError("JavaBridge: method %s with signature %s not found in class %s", method, sig, cls);
    return {};
  }
  Handler copy = handler->second;  // the handler may re-register itself
  // Marked before the handler runs: a call made inside the handler appends its own entry, and
  // back() would then be that one.
  r.log.back().found = true;
  return copy(args);
}

}  // namespace engine
