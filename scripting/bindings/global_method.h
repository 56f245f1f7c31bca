#pragma once
// GlobalMethod, seen by scripts in module "Tessel": the static services that
// scripts call by name. Each subsystem defines its members in a source file of
// its own (global_method_<subsystem>.cpp) and lists their script rows in
// bind_global_method_<subsystem>.cpp; bind_global_method.cpp registers all the
// lists as one class. No Lua header here.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}
namespace platform {
class HashTable;
}

namespace scripting {

// Receives one warning line.
using WarningSink = std::function<void(std::string_view)>;

class GlobalMethod {
 public:
  using Bytes = std::optional<std::span<const std::uint8_t>>;  // absent: nil

  // ---- Platform helpers ----
  // Bluetooth, GPS and location permission through the phone's plug-in;
  // each logs its answer, each request a line once it returned. A Java
  // failure reaches the script.
  static bool isSupportBle();
  static bool isBleOpen();
  static bool openBle();
  static bool isGPSOpen();
  static void openGPS();
  static bool isLocationPermissionOpen();
  static void openLocationPermission();
  static void openLocationPermissionInSetting();
  static std::string GetUniquePsuedoID();
  static int AndroidGetKeyboardHeight();
  static float IOSGetKeyboardHeight();
  static void CopyToClipboard(std::optional<std::string_view> msg);
  static engine::Camera* GetMainCamera();
  static void RequestStoreReview();
  // True unless the text is non-empty and only CJK ideographs U+4E00-U+9FA5,
  // ASCII letters, digits and white space. No text: NullArgumentError.
  static bool CheckStrSymbol(std::optional<std::string_view> msg);
  // Absent arrays: NullArgumentError; an index outside: IndexError.
  static std::vector<std::uint8_t> CombomByte(Bytes srcArray1, Bytes srcArray2);
  static void PrintBytes(Bytes bytes);
  static int GetBytesLen(Bytes bytes);
  static int GetByteByIndex(Bytes bytes, std::int64_t index);
  // Strict: none only for an absent key of GetHashTableValue; any other
  // kind, or an absent key of the number readers, is an error.
  static std::optional<std::string> GetHashTableValue(const platform::HashTable* hashTable,
                                                      std::optional<std::string_view> key);
  static std::int32_t GetHashTableIntValue(const platform::HashTable* hashTable,
                                           std::optional<std::string_view> key);
  static double GetHashTableDoubleValue(const platform::HashTable* hashTable,
                                        std::optional<std::string_view> key);

  // ---- CFOP step solver ----
  // The whole solution of a 54-letter facelet string, or "" when the cube
  // does not end solved (one warning line then). Fewer than 54 characters:
  // a warning line and std::invalid_argument.
  static std::string GetCFOPSlover(std::string_view formular, const WarningSink& warn = {});
  // The cross, F2L, OLL and PLL moves, or four "" when the cube does not end
  // solved; warns and throws like GetCFOPSlover.
  static void GetCFOPSloverByStep(std::string_view formular, std::string& Cross, std::string& F2L,
                                  std::string& OLL, std::string& PLL, const WarningSink& warn = {});

  // ---- Scramble generation ----
  // Random-state scrambles: at most 21 moves of U R F D L B, or exactly 11
  // of U R F, with "2" and "'" suffixes, separated by single blanks.
  static std::string GetWCAFormula3();
  static std::string GetWCAFormula2();
  // The shortest 2x2x2 solution (U, R, F moves, the corner at DBL fixed) of
  // a 24-letter sticker text in each member's layout, "Solved" or
  // "NoSolution". No text or fewer than 24 letters: std::invalid_argument.
  static std::string GetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular);
  static std::string NewGetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular);
  static std::string GetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular);
  static std::string NewGetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular);
};

}  // namespace scripting
