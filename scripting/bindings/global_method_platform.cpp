// GlobalMethod's platform members: the device bridge's helpers, with its
// input errors turned into the script error kinds.
#include "device/platform_helpers.h"
#include "scripting/bindings/global_method.h"
#include "scripting/errors.h"

namespace scripting {
namespace {

using device::HelperError;
using device::PlatformHelpers;

template <class Call>
auto Checked(Call call) {
  try {
    return call();
  } catch (const HelperError& error) {
    switch (error.kind()) {
      case HelperError::Kind::kNullArgument:
        throw NullArgumentError(error.what());
      case HelperError::Kind::kIndex:
        throw IndexError(error.what());
      case HelperError::Kind::kConversion:
        break;
    }
    throw ScriptError(std::string("conversion error: ") + error.what());
  }
}

template <class T>
const T& Present(const std::optional<T>& value, const char* what) {
  if (!value) throw NullArgumentError(what);
  return *value;
}

const platform::HashTable& Table(const platform::HashTable* table) {
  if (table == nullptr) throw NullArgumentError("hashTable");
  return *table;
}

}  // namespace

bool GlobalMethod::isSupportBle() { return PlatformHelpers::isSupportBle(); }
bool GlobalMethod::isBleOpen() { return PlatformHelpers::isBleOpen(); }
bool GlobalMethod::openBle() { return PlatformHelpers::openBle(); }
bool GlobalMethod::isGPSOpen() { return PlatformHelpers::isGPSOpen(); }
void GlobalMethod::openGPS() { PlatformHelpers::openGPS(); }
bool GlobalMethod::isLocationPermissionOpen() {
  return PlatformHelpers::isLocationPermissionOpen();
}
void GlobalMethod::openLocationPermission() { PlatformHelpers::openLocationPermission(); }
void GlobalMethod::openLocationPermissionInSetting() {
  PlatformHelpers::openLocationPermissionInSetting();
}
std::string GlobalMethod::GetUniquePsuedoID() { return PlatformHelpers::GetUniquePsuedoID(); }
int GlobalMethod::AndroidGetKeyboardHeight() { return PlatformHelpers::AndroidGetKeyboardHeight(); }
float GlobalMethod::IOSGetKeyboardHeight() { return PlatformHelpers::IOSGetKeyboardHeight(); }
void GlobalMethod::CopyToClipboard(std::optional<std::string_view> msg) {
  PlatformHelpers::CopyToClipboard(Present(msg, "msg"));
}
engine::Camera* GlobalMethod::GetMainCamera() { return PlatformHelpers::GetMainCamera(); }
void GlobalMethod::RequestStoreReview() { PlatformHelpers::RequestStoreReview(); }

bool GlobalMethod::CheckStrSymbol(std::optional<std::string_view> msg) {
  return PlatformHelpers::CheckStrSymbol(Present(msg, "msg"));
}

std::vector<std::uint8_t> GlobalMethod::CombomByte(Bytes srcArray1, Bytes srcArray2) {
  return PlatformHelpers::CombomByte(Present(srcArray1, "srcArray1"),
                                     Present(srcArray2, "srcArray2"));
}
void GlobalMethod::PrintBytes(Bytes bytes) { PlatformHelpers::PrintBytes(Present(bytes, "bytes")); }
int GlobalMethod::GetBytesLen(Bytes bytes) {
  return PlatformHelpers::GetBytesLen(Present(bytes, "bytes"));
}
int GlobalMethod::GetByteByIndex(Bytes bytes, std::int64_t index) {
  const auto& array = Present(bytes, "bytes");
  return Checked([&] { return PlatformHelpers::GetByteByIndex(array, index); });
}

std::optional<std::string> GlobalMethod::GetHashTableValue(const platform::HashTable* hashTable,
                                                           std::optional<std::string_view> key) {
  const auto& table = Table(hashTable);
  const auto& name = Present(key, "key");
  return Checked([&] { return PlatformHelpers::GetHashTableValue(table, name); });
}
std::int32_t GlobalMethod::GetHashTableIntValue(const platform::HashTable* hashTable,
                                                std::optional<std::string_view> key) {
  const auto& table = Table(hashTable);
  const auto& name = Present(key, "key");
  return Checked([&] { return PlatformHelpers::GetHashTableIntValue(table, name); });
}
double GlobalMethod::GetHashTableDoubleValue(const platform::HashTable* hashTable,
                                             std::optional<std::string_view> key) {
  const auto& table = Table(hashTable);
  const auto& name = Present(key, "key");
  return Checked([&] { return PlatformHelpers::GetHashTableDoubleValue(table, name); });
}

}  // namespace scripting
