#pragma once
// Utilities shared by the host and the scripts: paths, conversions, time,
// text helpers, AES and MD5, scene lookups, clean-up and logging.
//
// Conversions and crypto report bad input by throwing std::invalid_argument
// (or std::out_of_range for numbers that do not fit); no message ever holds
// an AES key or text.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/random.h"
#include "engine/scene_object.h"
#include "engine/value.h"
#include "engine/world.h"

namespace host {

class Util {
 public:
  // Paths; each ends in "/".
  static const std::string& DataPath();
  static const std::string& AppContentPath();
  static std::string GetRelativePath();  // "file:///" + DataPath()
  static std::string GetFileText(const std::string& path);

  // Numbers round to the nearest integer, halves to even; texts must be
  // decimal integers ("-12", "+7"). NaN, out-of-range values and other texts
  // throw.
  static std::int32_t Int(double value);
  static std::int32_t Int(std::int64_t value);
  static std::int32_t Int(std::string_view text);
  static std::int64_t Long(double value);
  static std::int64_t Long(std::int64_t value) { return value; }
  static std::int64_t Long(std::string_view text);
  // To float32 first, then two decimal places, halves to even. Texts are
  // decimal numbers.
  static float Float(double value);
  static float Float(std::string_view text);

  // [min, max) for integers (min when max <= min); [min, max] for floats.
  static std::int32_t Random(std::int32_t min, std::int32_t max,
                             base::RandomSource& source = base::ProcessRandom());
  static float Random(float min, float max, base::RandomSource& source = base::ProcessRandom());

  // The part after the last "_", or the whole text.
  static std::string Uid(std::string_view text);
  // Whole milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t GetTime();

  // AES-ECB with PKCS#7 padding; the key's bytes must number 16, 24 or 32.
  // An absent or empty text gives none.
  static std::optional<std::string> AesEncrypt(std::optional<std::string_view> text,
                                               std::string_view key);
  static std::optional<std::string> AesDecrypt(std::optional<std::string_view> text,
                                               std::string_view key);
  // 32 lower-case hex digits.
  static std::string md5(std::string_view text);
  // Throws std::runtime_error("md5file() fail, error:" + cause).
  static std::string md5file(const std::string& path);

  // Calls the script function "<module>.<func>" through the manager
  // registered as "LuaManager", looked up on every call. None when there is
  // no such manager or no such function; an empty list when the function
  // returned nothing. A script error is thrown.
  template <class... Args>
  static std::optional<engine::Value::List> CallMethod(std::string_view module,
                                                       std::string_view func, Args&&... args) {
    const engine::Value::List list{engine::Value(std::forward<Args>(args))...};
    return CallMethodWith(module, func, list);
  }
  static std::optional<engine::Value::List> CallMethodWith(std::string_view module,
                                                           std::string_view func,
                                                           std::span<const engine::Value> args);

  // The child found under `name` ("a/b" walks two levels; inactive children
  // count), or nullptr. Peer looks below the object's parent.
  static engine::SceneObject* Child(engine::SceneObject* object, std::string_view name);
  static engine::SceneObject* Child(engine::Transform* transform, std::string_view name);
  static engine::SceneObject* Peer(engine::SceneObject* object, std::string_view name);
  static engine::SceneObject* Peer(engine::Transform* transform, std::string_view name);
  // Destroys every child at the end of the frame, the last child first.
  static void ClearChild(engine::Transform* transform);

  // Replaces every T on the object with one new T; nullptr for no object.
  template <std::derived_from<engine::Component> T>
  static T* Add(engine::SceneObject* object) {
    if (object == nullptr) return nullptr;
    for (T* old : object->GetComponents<T>()) object->world().DestroyImmediate(*old);
    return object->AddComponent<T>();
  }
  // The T on the named child, or nullptr.
  template <class T>
  static T* Get(engine::SceneObject* object, std::string_view childName) {
    engine::SceneObject* child = Child(object, childName);
    return child == nullptr ? nullptr : child->GetComponent<T>();
  }

  // Unloads unused assets, then collects the script heap when the Lua
  // manager exists.
  static void ClearMemory();

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  // From the engine's reachability setting.
  static bool NetAvailable();
  static bool IsWifi();

  static bool CheckEnvironment() { return true; }
  static int CheckRuntimeFile() { return 0; }
};

}  // namespace host
