#pragma once
// The service's Java library, "loomdeck.sdk.LoomDeck", as the Android bridge reaches it: static methods
// called by name with boxed arguments, and callback proxies that the library calls back on a thread of
// its own. A call fails the way a Java call does (no such method, wrong arguments, the library's own
// exception), so the bridge always has a failure to read and a default to carry on with.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace frostwake {

// One of the bridge's objects implementing a Java interface, handed to the library as an argument.
class LoomDeckJavaCallback {
 public:
  virtual ~LoomDeckJavaCallback() = default;
  // The Java interface it implements ("loomdeck.sdk.LoomDeck$VolumeCallback").
  virtual const char* javaInterface() const = 0;
  // Its one method, called by the library on the library's thread.
  virtual void Invoke() = 0;
};

// A value crossing the bridge: null, a boolean, a boxed int or float, a string, or a callback proxy.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, std::shared_ptr<LoomDeckJavaCallback>>;

struct JavaResult {
  JavaValue value;
  // The exception the call threw ("java.lang.NoSuchMethodError: ..."); empty when it returned.
  std::string exception;
  bool ok() const { return exception.empty(); }
};

class LoomDeckJava {
 public:
  static constexpr const char* kClassName = "loomdeck.sdk.LoomDeck";

  virtual ~LoomDeckJava() = default;
  virtual JavaResult CallStatic(const std::string& inMethod, const std::vector<JavaValue>& inArgs) = 0;
  // The person holding the phone closes the advert on the screen. The library draws and closes it
  // itself; what reaches the game is the completion callback. False when no advert is up.
  virtual bool CloseAdvert() = 0;
};

}  // namespace frostwake
