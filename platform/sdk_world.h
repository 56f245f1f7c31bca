#pragma once
// The device-and-account SDK's world, as the fake SDK class sees it: one
// process-wide state (the fake's instances hold nothing, one is made per
// call), reset by tests.
//
// - Account: login state and information, the tokens the scripts save, and
//   scripted outcomes of a login and of a token refresh. Logging out clears
//   it all. No secret is ever logged; the login information carries none.
// - Adapter: one Bluetooth on/off state.
// - Cubes in range: virtual cubes with name, MAC and signal strength; scan,
//   connect, subscribe, read, write, disconnect.
// - Faults: replace, drop or delay the next callback; refuse connects.
//
// Callbacks go, as text, through the engine's message bridge to the object
// named platform::kSdkObjectName; without an attached bridge they are
// dropped. Formats (the scripts' side reads them):
//   OnBlueToothFounded        "name;mac;rssi;<Base64 advertisement>"
//   OnDiscoverCharacteristics "mac;service/characteristic,service/characteristic"
//   OnCharacterChanged        "mac;service;characteristic;<Base64 packet>"
//   OnGetDeviceList           [{"name": ..., "mac": ...}, ...]
//   OnVelmoraLoginSuccess     {"user", "accessToken", "expiresIn", "macKey", "macAlgorithm"}
//   OnVelmoraRefreshTokenSuccess, the same
//   GetLoginInfo              {"loggedIn": bool, "user": ...}
// Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "platform/java_bridge.h"
#include "platform/virtual_cube.h"

namespace engine {
class MessageBridge;
}

namespace platform {

struct SdkTokens {
  std::string accessToken;
  std::string expiresIn;
  std::string macKey;
  std::string macAlgorithm;
  friend bool operator==(const SdkTokens&, const SdkTokens&) = default;
};

// What the next login or refresh answers: tokens on success, a reason on
// failure.
struct SdkOutcome {
  bool success = false;
  std::string user;
  SdkTokens tokens;
  std::string failure = "not scripted";
};

struct SdkWrite {
  std::string mac;
  std::string service;
  std::string characteristic;
  JavaBytes data;
  bool withResponse;
  friend bool operator==(const SdkWrite&, const SdkWrite&) = default;
};

struct CubeInRange {
  std::string name;
  std::string mac;
  int rssi;
  VirtualCube cube;
  bool bound = true;  // on the account's device list
};

class SdkWorld {
 public:
  enum class FaultKind { kReplace, kDrop, kDelay };
  struct Fault {
    FaultKind kind;
    std::string text = {};  // kReplace: the new text
    int frames = 0;         // kDelay
  };

  static constexpr std::uint64_t kDefaultSeed = 20240521;

  static SdkWorld& Instance();

  // Back to the start: no bridge, adapter on, no cubes, logged out, mixing
  // on, the default seed, no faults, nothing recorded.
  void Reset();
  void AttachBridge(engine::MessageBridge* bridge) { bridge_ = bridge; }

  // --- Set-up ---------------------------------------------------------
  CubeInRange& AddCube(std::string name, std::string mac, int rssi);
  CubeInRange* FindCube(std::string_view mac);
  // The cube with that MAC, or with none given the connected one, else the
  // first in range. std::invalid_argument when there is none.
  CubeInRange& ChooseCube(std::optional<std::string_view> mac);
  void SetMixing(bool on) { mixing_ = on; }
  void SeedRandom(std::uint64_t seed) { random_ = std::make_unique<base::RandomSource>(seed); }
  void SetAdapterOn(bool on) { adapterOn_ = on; }
  bool adapterOn() const { return adapterOn_; }
  void ScriptLogin(SdkOutcome outcome) { login_ = std::move(outcome); }
  void ScriptRefresh(SdkOutcome outcome) { refresh_ = std::move(outcome); }
  void FaultNextCallback(Fault fault) { faults_.push_back(std::move(fault)); }
  void RefuseConnects(bool refuse) { refuseConnects_ = refuse; }

  // --- The cube -------------------------------------------------------
  // Turns a cube (see ChooseCube); after each quarter turn a subscribed,
  // connected cube reports its state. std::invalid_argument for bad text.
  void TurnCube(std::string_view moves, std::optional<std::string_view> mac = std::nullopt);
  void ResetCube(std::optional<std::string_view> mac = std::nullopt);
  // The report text of a cube's current state (mixed while mixing is on).
  std::string StateReport(const CubeInRange& cube);
  // The account's token lifetime ends: posts the scripted refresh outcome.
  void ExpireToken();
  // Posts any callback, through the faults like the SDK's own.
  void Callback(std::string_view method, std::string text = {});

  // --- The SDK's methods (the fake class calls these) -----------------
  void InitVarlowSDK() { initialised_ = true; }
  void KeshCloseTask() { initialised_ = false; }
  void SaveSDKClient_Login(SdkTokens tokens);
  void SaveSDKClient_Refresh(SdkTokens tokens);
  std::string GetLoginInfo() const;
  bool IsLogin() const { return loggedIn_; }
  void AutoLogin() { Login(); }
  void AccountLogin() { Login(); }
  void AccoutLogout();
  void GetDeviceList();
  void DisclaimDevice(std::string_view mac);
  void DisclaimAllDevice();
  void SearchBlueTooth();
  void StopSearchBlueTooth() { Callback("OnSearchStopped"); }
  void ConnectBlueTooth(std::string_view mac);
  void SecureConnectBlueTooth(std::string_view mac) { ConnectBlueTooth(mac); }
  void DisconnectBlueTooth(std::string_view mac);
  void ClearLocalToken(std::string_view /*mac*/) {}
  void ReadBlueTooth(std::string_view mac, std::string_view service, std::string_view chr);
  void WriteBlueTooth(SdkWrite write);
  void ReadBlueToothRssi(std::string_view /*mac*/) {}
  void BlueNotify(std::string_view mac, std::string_view service, std::string_view chr);
  void BlueUnnotify(std::string_view mac, std::string_view service, std::string_view chr);
  bool IsBlueToothOpen() const { return adapterOn_; }

  // --- What tests look at --------------------------------------------
  bool initialised() const { return initialised_; }
  const std::optional<SdkTokens>& tokens() const { return tokens_; }
  const std::optional<std::string>& connectedMac() const { return connected_; }
  bool IsSubscribed(std::string_view mac) const;
  const std::vector<SdkWrite>& writes() const { return writes_; }
  std::list<CubeInRange>& cubes() { return cubes_; }

 private:
  struct Blank {};
  explicit SdkWorld(Blank);
  SdkWorld() : SdkWorld(Blank{}) {}
  void Login();
  bool IsStateCharacteristic(std::string_view mac, std::string_view service,
                             std::string_view chr) const;

  engine::MessageBridge* bridge_ = nullptr;
  std::list<CubeInRange> cubes_;  // stable addresses
  std::unique_ptr<base::RandomSource> random_;
  bool mixing_ = true;
  bool adapterOn_ = true;
  bool initialised_ = false;
  bool loggedIn_ = false;
  std::string user_;
  std::optional<SdkTokens> tokens_;
  SdkOutcome login_;
  SdkOutcome refresh_;
  std::vector<Fault> faults_;
  bool refuseConnects_ = false;
  std::optional<std::string> connected_;
  bool subscribed_ = false;
  std::vector<SdkWrite> writes_;
};

// Declares the fake SDK class on `java`; its methods reach
// SdkWorld::Instance().
void DefineSdkClass(JavaBridge& java);

}  // namespace platform
