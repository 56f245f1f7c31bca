#pragma once
// Our stand-in for the engine's Java bridge: fake Java classes declared in
// C++, reached by class name, with instance and static calls by name, the
// static and instance fields the app reads, and counted RAII handles.
//
// A fake class declares each method with the kinds of its arguments; a call
// whose name or arguments match no declaration raises "no such method", as a
// Java lookup by signature would. Strings, byte arrays and objects may be
// Java nulls. Every failure (no such class or method, an exception thrown by
// the fake, a call on a null object) is one JavaError.
//
// Every construction, call, field read and release is recorded, in order,
// for tests (arguments of methods declared secret as "***"); an optional
// trace sink sees the same lines. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a call record and the trace show for a secret argument.
inline constexpr std::string_view kMaskedText = "***";

enum class JavaKind { kNull, kBool, kInt, kString, kBytes, kObject };

struct JavaInstance;
using JavaBytes = std::vector<std::uint8_t>;

class JavaValue {
 public:
  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool b) : v_(b) {}
  JavaValue(std::int32_t i) : v_(i) {}
  JavaValue(std::string s) : v_(std::move(s)) {}
  JavaValue(std::string_view s) : v_(std::string(s)) {}
  JavaValue(const char* s) : v_(std::string(s)) {}
  // An absent string is a Java null.
  JavaValue(std::optional<std::string_view> s) {
    if (s) v_ = std::string(*s);
  }
  JavaValue(JavaBytes bytes) : v_(std::move(bytes)) {}
  JavaValue(std::shared_ptr<JavaInstance> object) {
    if (object) v_ = std::move(object);
  }

  JavaKind kind() const { return static_cast<JavaKind>(v_.index()); }
  bool IsNull() const { return kind() == JavaKind::kNull; }
  // The content; a JavaError for any other kind (and for null).
  bool AsBool() const;
  std::int32_t AsInt() const;
  const std::string& AsString() const;
  const JavaBytes& AsBytes() const;
  const std::shared_ptr<JavaInstance>& AsObject() const;

  // null, true/false, decimals, "quoted text", [1, 2], <class name>.
  std::string ToString() const;
  friend bool operator==(const JavaValue&, const JavaValue&) = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::string, JavaBytes,
               std::shared_ptr<JavaInstance>>
      v_;
};

using JavaArgs = std::vector<JavaValue>;

// A fake's method body: the instance (nullptr for a static method) and the
// arguments, already checked against the declared kinds.
using JavaBody = std::function<JavaValue(JavaInstance* self, const JavaArgs& args)>;

struct JavaMethod {
  std::string name;
  std::vector<JavaKind> params;  // kString, kBytes and kObject also take null
  JavaBody body;
  bool secretArguments = false;  // recorded and traced as "***"
};

struct JavaStaticField {
  std::string name;
  std::function<JavaValue()> read;  // read afresh on every access
};

struct FakeClass {
  std::string name = {};
  bool constructible = true;  // a public no-argument constructor
  std::vector<JavaMethod> staticMethods = {};
  std::vector<JavaMethod> methods = {};
  std::vector<JavaStaticField> staticFields = {};
};

// One fake object: its class and its instance fields.
struct JavaInstance {
  const FakeClass* javaClass = nullptr;
  std::map<std::string, JavaValue, std::less<>> fields;
};

class JavaClass;
class JavaObject;

class JavaBridge {
 public:
  struct Record {
    enum class Kind { kNew, kCall, kStaticCall, kGetField, kGetStaticField, kRelease };
    Kind kind;
    std::string className;
    std::string member;  // method or field; "class" or "object" for a release
    JavaArgs args;       // masked where the method is secret
    // "new C", "C.m(a, b)", "C::m(a)", "C.f", "C::f", "release C object".
    std::string ToString() const;
    friend bool operator==(const Record&, const Record&) = default;
  };
  using TraceSink = std::function<void(std::string_view)>;

  JavaBridge() = default;
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // Declares a fake class; std::logic_error when the name is taken.
  void DefineClass(FakeClass fake);
  // An object the Java side makes itself (no constructor call, nothing
  // recorded or counted), for fakes that hand out objects.
  std::shared_ptr<JavaInstance> MakeInstance(std::string_view className) const;
  bool HasClass(std::string_view name) const;

  // A class handle; JavaError "no such class".
  JavaClass FindClass(std::string_view name);
  // A new object by its no-argument constructor.
  JavaObject NewObject(std::string_view className);
  // A handle on an object value (a null value gives a null handle).
  JavaObject Wrap(const JavaValue& value);

  // Handles, class handles included, that are not yet released.
  int LiveHandles() const { return liveHandles_; }
  const std::vector<Record>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  void SetTrace(TraceSink sink) { trace_ = std::move(sink); }
  // Every later call of a method of that name, in any fake class, throws a
  // Java exception (after it is recorded).
  void FailMethod(std::string name) { failing_.push_back(std::move(name)); }
  void ClearFailures() { failing_.clear(); }

 private:
  friend class JavaClass;
  friend class JavaObject;

  const FakeClass& RequireClass(std::string_view name) const;
  JavaValue Invoke(const FakeClass& fake, const std::vector<JavaMethod>& methods,
                   JavaInstance* self, std::string_view name, const JavaArgs& args);
  void Note(Record record);
  void Acquire() { ++liveHandles_; }
  void Release(Record record) {
    --liveHandles_;
    Note(std::move(record));
  }

  std::map<std::string, std::unique_ptr<FakeClass>, std::less<>> classes_;
  std::vector<Record> calls_;
  std::vector<std::string> failing_;
  TraceSink trace_;
  int liveHandles_ = 0;
};

// A counted handle on a fake class, released when it goes.
class JavaClass {
 public:
  JavaClass(JavaClass&& other) noexcept;
  JavaClass& operator=(JavaClass&&) = delete;
  ~JavaClass();

  JavaValue CallStatic(std::string_view method, const JavaArgs& args = {});
  JavaObject CallStaticObject(std::string_view method, const JavaArgs& args = {});
  JavaValue GetStatic(std::string_view field);
  JavaObject GetStaticObject(std::string_view field);
  const std::string& name() const { return fake_->name; }

 private:
  friend class JavaBridge;
  JavaClass(JavaBridge& bridge, const FakeClass& fake);

  JavaBridge* bridge_;
  const FakeClass* fake_;
};

// A counted handle on an object (or a Java null, which counts nothing).
class JavaObject {
 public:
  JavaObject() = default;
  JavaObject(JavaObject&& other) noexcept;
  JavaObject& operator=(JavaObject&& other) noexcept;
  ~JavaObject() { Reset(); }

  bool IsNull() const { return instance_ == nullptr; }
  // JavaError "null object" on a null handle.
  JavaValue Call(std::string_view method, const JavaArgs& args = {});
  JavaObject CallObject(std::string_view method, const JavaArgs& args = {});
  JavaValue Get(std::string_view field);
  JavaObject GetObject(std::string_view field);
  // The object as an argument value (a null handle gives null).
  JavaValue AsValue() const { return JavaValue(instance_); }
  // Releases now; a null handle afterwards.
  void Reset();

 private:
  friend class JavaBridge;
  JavaObject(JavaBridge& bridge, std::shared_ptr<JavaInstance> instance);
  JavaInstance& Require(std::string_view member) const;

  JavaBridge* bridge_ = nullptr;
  std::shared_ptr<JavaInstance> instance_;
};

}  // namespace platform
