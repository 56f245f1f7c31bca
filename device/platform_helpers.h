#pragma once
// The platform helpers behind GlobalMethod's platform members: Bluetooth,
// GPS and location-permission queries and requests through the maker's
// plug-in, the keyboard height, the clipboard, the device pseudo-ID, the
// main camera, a text check and small helpers for byte arrays and the
// platform's key-value tables.
//
// Java failures propagate as platform::JavaError; wrong input as
// HelperError. Every Java handle is released on every path. Main thread
// only; nothing is kept between calls.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}
namespace platform {
class HashTable;
}

namespace device {

class HelperError : public std::runtime_error {
 public:
  enum class Kind { kNullArgument, kIndex, kConversion };
  HelperError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class PlatformHelpers {
 public:
  using Bytes = std::span<const std::uint8_t>;

  // The plug-in's answers; each logs "<name> ret=True" or "... ret=False".
  static bool isSupportBle();
  static bool isBleOpen();
  static bool openBle();
  static bool isGPSOpen();
  static bool isLocationPermissionOpen();
  // The plug-in's requests; each logs "<name> !!!" once the call returned.
  static void openGPS();
  static void openLocationPermission();
  static void openLocationPermissionInSetting();

  static std::string GetUniquePsuedoID();
  // Screen height minus the window's visible frame height.
  static int AndroidGetKeyboardHeight();
  static float IOSGetKeyboardHeight();
  static void CopyToClipboard(std::string_view msg);
  static engine::Camera* GetMainCamera();
  static void RequestStoreReview() {}

  // False only for a non-empty text made solely of CJK ideographs
  // U+4E00-U+9FA5, ASCII letters and digits and white space; invalid UTF-8
  // counts as outside.
  static bool CheckStrSymbol(std::string_view msg);

  static std::vector<std::uint8_t> CombomByte(Bytes srcArray1, Bytes srcArray2);
  // One line, no prefix: each byte in decimal followed by a blank.
  static void PrintBytes(Bytes bytes);
  static int GetBytesLen(Bytes bytes) { return static_cast<int>(bytes.size()); }
  // 0-255; HelperError kIndex outside the array.
  static int GetByteByIndex(Bytes bytes, std::int64_t index);

  // Strict readers: no kind is converted to another. Value: none for an
  // absent key, kConversion for a non-string. Int and double: kNullArgument
  // for an absent key, kConversion for another kind.
  static std::optional<std::string> GetHashTableValue(const platform::HashTable& table,
                                                      std::string_view key);
  static std::int32_t GetHashTableIntValue(const platform::HashTable& table, std::string_view key);
  static double GetHashTableDoubleValue(const platform::HashTable& table, std::string_view key);
};

}  // namespace device
