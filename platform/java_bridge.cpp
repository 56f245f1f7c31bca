#include "platform/java_bridge.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kKindNames[] = {"null", "boolean", "int", "String", "byte[]", "Object"};

std::string_view KindName(JavaKind kind) { return kKindNames[static_cast<int>(kind)]; }

[[noreturn]] void WrongKind(JavaKind wanted, JavaKind got) {
  throw JavaError("expected a Java " + std::string(KindName(wanted)) + ", got " +
                  std::string(KindName(got)));
}

bool Accepts(JavaKind param, const JavaValue& arg) {
  if (arg.kind() == param) return true;
  const bool nullable =
      param == JavaKind::kString || param == JavaKind::kBytes || param == JavaKind::kObject;
  return nullable && arg.IsNull();
}

bool Matches(const JavaMethod& method, std::string_view name, const JavaArgs& args) {
  if (method.name != name || method.params.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!Accepts(method.params[i], args[i])) return false;
  }
  return true;
}

std::string Signature(std::string_view name, const JavaArgs& args) {
  std::string text(name);
  text += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += KindName(args[i].kind());
  }
  return text + ')';
}

JavaArgs Masked(const JavaArgs& args) { return JavaArgs(args.size(), JavaValue(kMaskedText)); }

}  // namespace

// --- JavaValue ----------------------------------------------------------

bool JavaValue::AsBool() const {
  if (const auto* b = std::get_if<bool>(&v_)) return *b;
  WrongKind(JavaKind::kBool, kind());
}

std::int32_t JavaValue::AsInt() const {
  if (const auto* i = std::get_if<std::int32_t>(&v_)) return *i;
  WrongKind(JavaKind::kInt, kind());
}

const std::string& JavaValue::AsString() const {
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  WrongKind(JavaKind::kString, kind());
}

const JavaBytes& JavaValue::AsBytes() const {
  if (const auto* b = std::get_if<JavaBytes>(&v_)) return *b;
  WrongKind(JavaKind::kBytes, kind());
}

const std::shared_ptr<JavaInstance>& JavaValue::AsObject() const {
  if (const auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v_)) return *o;
  WrongKind(JavaKind::kObject, kind());
}

std::string JavaValue::ToString() const {
  switch (kind()) {
    case JavaKind::kNull:
      return "null";
    case JavaKind::kBool:
      return AsBool() ? "true" : "false";
    case JavaKind::kInt:
      return std::to_string(AsInt());
    case JavaKind::kString:
      return '"' + AsString() + '"';
    case JavaKind::kBytes: {
      std::string text = "[";
      for (const std::uint8_t byte : AsBytes()) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(byte);
      }
      return text + ']';
    }
    case JavaKind::kObject:
      return '<' + AsObject()->javaClass->name + '>';
  }
  return "?";
}

// --- JavaBridge ---------------------------------------------------------

std::string JavaBridge::Record::ToString() const {
  std::string arguments;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) arguments += ", ";
    arguments += args[i].ToString();
  }
  switch (kind) {
    case Kind::kNew:
      return "new " + className;
    case Kind::kCall:
      return className + "." + member + "(" + arguments + ")";
    case Kind::kStaticCall:
      return className + "::" + member + "(" + arguments + ")";
    case Kind::kGetField:
      return className + "." + member;
    case Kind::kGetStaticField:
      return className + "::" + member;
    case Kind::kRelease:
      return "release " + className + " " + member;
  }
  return "?";
}

void JavaBridge::DefineClass(FakeClass fake) {
  std::string name = fake.name;
  if (classes_.contains(name)) throw std::logic_error("fake Java class defined twice: " + name);
  classes_.emplace(std::move(name), std::make_unique<FakeClass>(std::move(fake)));
}

std::shared_ptr<JavaInstance> JavaBridge::MakeInstance(std::string_view className) const {
  auto instance = std::make_shared<JavaInstance>();
  instance->javaClass = &RequireClass(className);
  return instance;
}

bool JavaBridge::HasClass(std::string_view name) const { return classes_.contains(name); }

const FakeClass& JavaBridge::RequireClass(std::string_view name) const {
  const auto found = classes_.find(name);
  if (found == classes_.end()) throw JavaError("no such class: " + std::string(name));
  return *found->second;
}

JavaClass JavaBridge::FindClass(std::string_view name) {
  return JavaClass(*this, RequireClass(name));
}

JavaObject JavaBridge::NewObject(std::string_view className) {
  const FakeClass& fake = RequireClass(className);
  if (!fake.constructible) {
    throw JavaError("no such method: " + fake.name + ".<init>()");
  }
  auto instance = std::make_shared<JavaInstance>();
  instance->javaClass = &fake;
  Note({Record::Kind::kNew, fake.name, "<init>", {}});
  return JavaObject(*this, std::move(instance));
}

JavaObject JavaBridge::Wrap(const JavaValue& value) {
  if (value.IsNull()) return {};
  return JavaObject(*this, value.AsObject());
}

void JavaBridge::Note(Record record) {
  if (trace_) trace_(record.ToString());
  calls_.push_back(std::move(record));
}

JavaValue JavaBridge::Invoke(const FakeClass& fake, const std::vector<JavaMethod>& methods,
                             JavaInstance* self, std::string_view name, const JavaArgs& args) {
  const JavaMethod* method = nullptr;
  for (const JavaMethod& candidate : methods) {
    if (Matches(candidate, name, args)) method = &candidate;
  }
  const std::string where = fake.name + (self ? "." : "::") + Signature(name, args);
  if (method == nullptr) throw JavaError("no such method: " + where);
  Note({self ? Record::Kind::kCall : Record::Kind::kStaticCall, fake.name, std::string(name),
        method->secretArguments ? Masked(args) : args});
  if (std::find(failing_.begin(), failing_.end(), name) != failing_.end()) {
    throw JavaError("java.lang.RuntimeException in " + where);
  }
  try {
    return method->body(self, args);
  } catch (const JavaError&) {
    throw;
  } catch (const std::exception& error) {
    throw JavaError("exception in " + where + ": " + error.what());
  }
}

// --- JavaClass ----------------------------------------------------------

JavaClass::JavaClass(JavaBridge& bridge, const FakeClass& fake) : bridge_(&bridge), fake_(&fake) {
  bridge_->Acquire();
}

JavaClass::JavaClass(JavaClass&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)), fake_(other.fake_) {}

JavaClass::~JavaClass() {
  if (bridge_ != nullptr) {
    bridge_->Release({JavaBridge::Record::Kind::kRelease, fake_->name, "class", {}});
  }
}

JavaValue JavaClass::CallStatic(std::string_view method, const JavaArgs& args) {
  return bridge_->Invoke(*fake_, fake_->staticMethods, nullptr, method, args);
}

JavaObject JavaClass::CallStaticObject(std::string_view method, const JavaArgs& args) {
  return bridge_->Wrap(CallStatic(method, args));
}

JavaValue JavaClass::GetStatic(std::string_view field) {
  for (const JavaStaticField& candidate : fake_->staticFields) {
    if (candidate.name == field) {
      bridge_->Note({JavaBridge::Record::Kind::kGetStaticField, fake_->name, candidate.name, {}});
      return candidate.read();
    }
  }
  throw JavaError("no such field: " + fake_->name + "::" + std::string(field));
}

JavaObject JavaClass::GetStaticObject(std::string_view field) {
  return bridge_->Wrap(GetStatic(field));
}

// --- JavaObject ---------------------------------------------------------

JavaObject::JavaObject(JavaBridge& bridge, std::shared_ptr<JavaInstance> instance)
    : bridge_(&bridge), instance_(std::move(instance)) {
  if (instance_) bridge_->Acquire();
}

JavaObject::JavaObject(JavaObject&& other) noexcept
    : bridge_(other.bridge_), instance_(std::move(other.instance_)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
  if (this != &other) {
    Reset();
    bridge_ = other.bridge_;
    instance_ = std::move(other.instance_);
  }
  return *this;
}

void JavaObject::Reset() {
  if (!instance_) return;
  const std::string name = instance_->javaClass->name;
  instance_.reset();
  bridge_->Release({JavaBridge::Record::Kind::kRelease, name, "object", {}});
}

JavaInstance& JavaObject::Require(std::string_view member) const {
  if (!instance_) throw JavaError("null object: cannot reach " + std::string(member));
  return *instance_;
}

JavaValue JavaObject::Call(std::string_view method, const JavaArgs& args) {
  JavaInstance& self = Require(method);
  return bridge_->Invoke(*self.javaClass, self.javaClass->methods, &self, method, args);
}

JavaObject JavaObject::CallObject(std::string_view method, const JavaArgs& args) {
  return bridge_->Wrap(Call(method, args));
}

JavaValue JavaObject::Get(std::string_view field) {
  JavaInstance& self = Require(field);
  const auto found = self.fields.find(field);
  if (found == self.fields.end()) {
    throw JavaError("no such field: " + self.javaClass->name + "." + std::string(field));
  }
  bridge_->Note({JavaBridge::Record::Kind::kGetField, self.javaClass->name, found->first, {}});
  return found->second;
}

JavaObject JavaObject::GetObject(std::string_view field) { return bridge_->Wrap(Get(field)); }

}  // namespace platform
