#include "device/platform_helpers.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "device/bridge_environment.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "platform/hash_table.h"
#include "platform/java_bridge.h"
#include "platform/phone.h"
#include "platform/sdk_names.h"

namespace device {
namespace {

using platform::JavaArgs;
using platform::JavaClass;
using platform::JavaObject;

void Info(std::string_view text) {
  BridgeWorld().log().Info(std::string(kBridgeLogPrefix) + std::string(text));
}

// Read afresh on each call, through a class handle of its own.
JavaObject CurrentActivity() {
  JavaClass player = Java().FindClass(platform::kPlayerClass);
  return player.GetStaticObject(platform::kCurrentActivityField);
}

enum class Needs { kNothing, kActivity };

platform::JavaValue CallPlugin(std::string_view method, Needs needs) {
  JavaClass plugin = Java().FindClass(platform::kPluginClass);
  JavaObject activity;
  JavaArgs args;
  if (needs == Needs::kActivity) {
    activity = CurrentActivity();
    args.push_back(activity.AsValue());
  }
  return plugin.CallStatic(method, args);
}

bool Query(std::string_view method, Needs needs) {
  const bool answer = CallPlugin(method, needs).AsBool();
  Info(std::string(method) + " ret=" + (answer ? "True" : "False"));
  return answer;
}

void Request(std::string_view method) {
  CallPlugin(method, Needs::kActivity);
  Info(std::string(method) + " !!!");
}

const platform::HashTable::Value& Present(const platform::HashTable& table, std::string_view key) {
  const platform::HashTable::Value* value = table.Find(key);
  if (value == nullptr) {
    throw HelperError(HelperError::Kind::kNullArgument,
                      "no value under \"" + std::string(key) + "\"");
  }
  return *value;
}

template <class T>
const T& As(const platform::HashTable::Value& value, std::string_view key, const char* kind) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw HelperError(HelperError::Kind::kConversion,
                    "the value under \"" + std::string(key) + "\" is not " + kind);
}

}  // namespace

bool PlatformHelpers::isSupportBle() { return Query("isSupportBle", Needs::kNothing); }
bool PlatformHelpers::isBleOpen() { return Query("isBleOpen", Needs::kNothing); }
bool PlatformHelpers::openBle() { return Query("openBle", Needs::kActivity); }
bool PlatformHelpers::isGPSOpen() { return Query("isGPSOpen", Needs::kActivity); }
bool PlatformHelpers::isLocationPermissionOpen() {
  return Query("isLocationPermissionOpen", Needs::kActivity);
}
void PlatformHelpers::openGPS() { Request("openGPS"); }
void PlatformHelpers::openLocationPermission() { Request("openLocationPermission"); }
void PlatformHelpers::openLocationPermissionInSetting() {
  Request("openLocationPermissionInSetting");
}

std::string PlatformHelpers::GetUniquePsuedoID() {
  JavaClass utility = Java().FindClass(platform::kUtilityClass);
  JavaObject activity = CurrentActivity();
  return utility.CallStatic("GetUniquePsuedoID", {activity.AsValue()}).AsString();
}

int PlatformHelpers::AndroidGetKeyboardHeight() {
  // Declared first, so released last; the rectangle just before it.
  JavaClass playerClass = Java().FindClass(platform::kPlayerClass);
  JavaObject rect;
  {
    JavaObject activity = playerClass.GetStaticObject(platform::kCurrentActivityField);
    JavaObject player = activity.GetObject(platform::kActivityPlayerField);
    JavaObject view = player.CallObject("getView");
    rect = Java().NewObject(platform::kRectClass);
    view.Call("getWindowVisibleDisplayFrame", {rect.AsValue()});
  }
  return BridgeWorld().screen().height() - rect.Call("height").AsInt();
}

float PlatformHelpers::IOSGetKeyboardHeight() { return Environment().phone->keyboard.height; }

void PlatformHelpers::CopyToClipboard(std::string_view msg) {
  platform::TextEditor editor(Environment().phone->clipboard);
  editor.SetContent(std::string(msg));
  editor.Focus();
  editor.Copy();
}

engine::Camera* PlatformHelpers::GetMainCamera() { return engine::Camera::Main(BridgeWorld()); }

bool PlatformHelpers::CheckStrSymbol(std::string_view msg) {
  UErrorCode status = U_ZERO_ERROR;
  // Built on each call, with default options.
  const std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
      icu::UnicodeString(u"^[\\u4E00-\\u9FA5A-Za-z0-9\\s]+$"), 0, status));
  if (U_FAILURE(status)) throw std::runtime_error("CheckStrSymbol: bad pattern");
  // Invalid UTF-8 becomes U+FFFD, which lies outside the set.
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(msg.data(), static_cast<int32_t>(msg.size())));
  const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
  const bool matches = matcher->matches(status);
  if (U_FAILURE(status)) throw std::runtime_error("CheckStrSymbol: matching failed");
  return !matches;
}

std::vector<std::uint8_t> PlatformHelpers::CombomByte(Bytes srcArray1, Bytes srcArray2) {
  std::vector<std::uint8_t> combined(srcArray1.begin(), srcArray1.end());
  combined.insert(combined.end(), srcArray2.begin(), srcArray2.end());
  return combined;
}

void PlatformHelpers::PrintBytes(Bytes bytes) {
  std::string line;
  for (const std::uint8_t byte : bytes) line.append(std::to_string(byte)).append(" ");
  BridgeWorld().log().Info(line);
}

int PlatformHelpers::GetByteByIndex(Bytes bytes, std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(bytes.size())) {
    throw HelperError(HelperError::Kind::kIndex, "index " + std::to_string(index) +
                                                     " is outside an array of " +
                                                     std::to_string(bytes.size()));
  }
  return bytes[static_cast<std::size_t>(index)];
}

std::optional<std::string> PlatformHelpers::GetHashTableValue(const platform::HashTable& table,
                                                              std::string_view key) {
  const platform::HashTable::Value* value = table.Find(key);
  if (value == nullptr) return std::nullopt;
  return As<std::string>(*value, key, "a string");
}

std::int32_t PlatformHelpers::GetHashTableIntValue(const platform::HashTable& table,
                                                   std::string_view key) {
  return As<std::int32_t>(Present(table, key), key, "an int");
}

double PlatformHelpers::GetHashTableDoubleValue(const platform::HashTable& table,
                                                std::string_view key) {
  return As<double>(Present(table, key), key, "a double");
}

}  // namespace device
