#include "platform/sdk_world.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "base/base64.h"
#include "device/packet_encoder.h"
#include "engine/message_bridge.h"
#include "platform/sdk_names.h"

namespace platform {
namespace {

// A cube's advertisement: a marker and its battery level in percent.
constexpr std::array<std::uint8_t, 3> kAdvertisement = {0x54, 0x53, 100};

std::string Join(std::initializer_list<std::string_view> fields) {
  std::string text;
  for (const std::string_view field : fields) {
    if (!text.empty()) text += kFieldSeparator;
    text += field;
  }
  return text;
}

std::string TokensJson(const std::string& user, const SdkTokens& tokens) {
  return nlohmann::json{{"user", user},
                        {"accessToken", tokens.accessToken},
                        {"expiresIn", tokens.expiresIn},
                        {"macKey", tokens.macKey},
                        {"macAlgorithm", tokens.macAlgorithm}}
      .dump();
}

}  // namespace

SdkWorld& SdkWorld::Instance() {
  static SdkWorld world;
  return world;
}

void SdkWorld::Reset() { *this = SdkWorld(SdkWorld::Blank{}); }

SdkWorld::SdkWorld(Blank) : random_(std::make_unique<base::RandomSource>(kDefaultSeed)) {}

CubeInRange& SdkWorld::AddCube(std::string name, std::string mac, int rssi) {
  return cubes_.emplace_back(CubeInRange{std::move(name), std::move(mac), rssi, {}, true});
}

CubeInRange* SdkWorld::FindCube(std::string_view mac) {
  const auto found = std::find_if(cubes_.begin(), cubes_.end(),
                                  [&](const CubeInRange& c) { return c.mac == mac; });
  return found == cubes_.end() ? nullptr : &*found;
}

CubeInRange& SdkWorld::ChooseCube(std::optional<std::string_view> mac) {
  if (!mac && connected_) mac = *connected_;
  if (mac) {
    if (CubeInRange* cube = FindCube(*mac)) return *cube;
    throw std::invalid_argument("no virtual cube with MAC " + std::string(*mac));
  }
  if (cubes_.empty()) throw std::invalid_argument("no virtual cube in range");
  return cubes_.front();
}

void SdkWorld::Callback(std::string_view method, std::string text) {
  int delay = 0;
  if (!faults_.empty()) {
    Fault fault = std::move(faults_.front());
    faults_.erase(faults_.begin());
    switch (fault.kind) {
      case FaultKind::kDrop:
        return;
      case FaultKind::kReplace:
        text = std::move(fault.text);
        break;
      case FaultKind::kDelay:
        delay = fault.frames;
        break;
    }
  }
  if (bridge_ != nullptr) {
    bridge_->Post(std::string(kSdkObjectName), std::string(method), std::move(text), delay);
  }
}

// --- The cube -------------------------------------------------------------

std::string SdkWorld::StateReport(const CubeInRange& cube) {
  const device::StatePacket packet = mixing_ ? cube.cube.MixedPacket(*random_) : cube.cube.Packet();
  return Join(
      {cube.mac, kCubeService, kCubeStateCharacteristic, device::PacketEncoder::ToBase64(packet)});
}

void SdkWorld::TurnCube(std::string_view moves, std::optional<std::string_view> mac) {
  CubeInRange& cube = ChooseCube(mac);
  cube.cube.Turn(moves, [&] {
    if (IsSubscribed(cube.mac)) Callback("OnCharacterChanged", StateReport(cube));
  });
}

void SdkWorld::ResetCube(std::optional<std::string_view> mac) { ChooseCube(mac).cube.Reset(); }

bool SdkWorld::IsSubscribed(std::string_view mac) const { return subscribed_ && connected_ == mac; }

bool SdkWorld::IsStateCharacteristic(std::string_view mac, std::string_view service,
                                     std::string_view chr) const {
  return connected_ == mac && service == kCubeService && chr == kCubeStateCharacteristic;
}

// --- Account --------------------------------------------------------------

void SdkWorld::Login() {
  if (!login_.success) {
    Callback("OnVelmoraLoginFailed", login_.failure);
    return;
  }
  loggedIn_ = true;
  user_ = login_.user;
  Callback("OnVelmoraLoginSuccess", TokensJson(user_, login_.tokens));
}

void SdkWorld::ExpireToken() {
  if (!refresh_.success) {
    Callback("OnVelmoraRefreshTokenFailed", refresh_.failure);
    return;
  }
  Callback("OnVelmoraRefreshTokenSuccess", TokensJson(user_, refresh_.tokens));
}

void SdkWorld::SaveSDKClient_Login(SdkTokens tokens) {
  tokens_ = std::move(tokens);
  loggedIn_ = true;
}

void SdkWorld::SaveSDKClient_Refresh(SdkTokens tokens) { tokens_ = std::move(tokens); }

std::string SdkWorld::GetLoginInfo() const {
  return nlohmann::json{{"loggedIn", loggedIn_}, {"user", user_}}.dump();
}

void SdkWorld::AccoutLogout() {
  loggedIn_ = false;
  user_.clear();
  tokens_.reset();
}

void SdkWorld::GetDeviceList() {
  if (!loggedIn_) {
    Callback("OnGetDeviceListFailed", "not logged in");
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const CubeInRange& cube : cubes_) {
    if (cube.bound) list.push_back({{"name", cube.name}, {"mac", cube.mac}});
  }
  Callback("OnGetDeviceList", list.dump());
}

void SdkWorld::DisclaimDevice(std::string_view mac) {
  if (CubeInRange* cube = FindCube(mac)) cube->bound = false;
  Callback("OnDisclaimDevice", std::string(mac));
}

void SdkWorld::DisclaimAllDevice() {
  for (CubeInRange& cube : cubes_) cube.bound = false;
  Callback("OnDisclaimAllDevice");
}

// --- Bluetooth ------------------------------------------------------------

void SdkWorld::SearchBlueTooth() {
  if (!adapterOn_) {
    Callback("OnSearchCanceled");
    return;
  }
  const std::string advertisement =
      base::Base64Encode(std::span<const std::uint8_t>(kAdvertisement));
  for (const CubeInRange& cube : cubes_) {
    Callback("OnBlueToothFounded",
             Join({cube.name, cube.mac, std::to_string(cube.rssi), advertisement}));
  }
}

void SdkWorld::ConnectBlueTooth(std::string_view mac) {
  const std::string text(mac);
  if (!adapterOn_ || refuseConnects_ || FindCube(mac) == nullptr) {
    Callback("OnConnectBlueToothFailed", text);
    return;
  }
  connected_ = text;
  subscribed_ = false;
  Callback("OnConnectBlueTooth", text);
  Callback("OnConnectBlueToothSuccess", text);
  Callback("OnBlueToothConnected", text);
  const std::string state = std::string(kCubeService) + "/" + std::string(kCubeStateCharacteristic);
  const std::string command =
      std::string(kCubeService) + "/" + std::string(kCubeCommandCharacteristic);
  Callback("OnDiscoverCharacteristics", Join({text, state + "," + command}));
}

void SdkWorld::DisconnectBlueTooth(std::string_view mac) {
  if (connected_ != mac) return;
  connected_.reset();
  subscribed_ = false;
  Callback("OnBlueToothDisconnected", std::string(mac));
}

void SdkWorld::ReadBlueTooth(std::string_view mac, std::string_view service, std::string_view chr) {
  if (!IsStateCharacteristic(mac, service, chr)) return;
  Callback("OnCharacterChanged", StateReport(*FindCube(mac)));
}

void SdkWorld::WriteBlueTooth(SdkWrite write) {
  writes_.push_back(write);
  if (connected_ != write.mac || write.service != kCubeService ||
      write.characteristic != kCubeCommandCharacteristic || write.data.empty()) {
    return;
  }
  CubeInRange& cube = *FindCube(write.mac);
  if (write.data[0] == kAskForStateCommand) {
    Callback("OnCharacterChanged", StateReport(cube));
  } else if (write.data[0] == kResetCommand) {
    cube.cube.Reset();
  }
}

void SdkWorld::BlueNotify(std::string_view mac, std::string_view service, std::string_view chr) {
  if (IsStateCharacteristic(mac, service, chr)) subscribed_ = true;
}

void SdkWorld::BlueUnnotify(std::string_view mac, std::string_view service, std::string_view chr) {
  if (IsStateCharacteristic(mac, service, chr)) subscribed_ = false;
}

// --- The fake Java class --------------------------------------------------

namespace {

using K = JavaKind;

SdkTokens TokensOf(const JavaArgs& a) {
  const auto text = [&](int i) { return a[i].IsNull() ? std::string() : a[i].AsString(); };
  return {text(0), text(1), text(2), text(3)};
}

std::string Text(const JavaValue& value) {
  return value.IsNull() ? std::string() : value.AsString();
}

JavaMethod NoArgs(std::string name, void (SdkWorld::*action)()) {
  return {std::move(name), {}, [action](JavaInstance*, const JavaArgs&) {
            (SdkWorld::Instance().*action)();
            return JavaValue();
          }};
}

JavaMethod ByMac(std::string name, void (SdkWorld::*action)(std::string_view)) {
  return {std::move(name), {K::kString}, [action](JavaInstance*, const JavaArgs& a) {
            (SdkWorld::Instance().*action)(Text(a[0]));
            return JavaValue();
          }};
}

JavaMethod ByCharacteristic(std::string name,
                            void (SdkWorld::*action)(std::string_view, std::string_view,
                                                     std::string_view)) {
  return {std::move(name),
          {K::kString, K::kString, K::kString},
          [action](JavaInstance*, const JavaArgs& a) {
            (SdkWorld::Instance().*action)(Text(a[0]), Text(a[1]), Text(a[2]));
            return JavaValue();
          }};
}

JavaMethod Write(std::string name, bool withResponse) {
  return {std::move(name),
          {K::kString, K::kString, K::kString, K::kBytes},
          [withResponse](JavaInstance*, const JavaArgs& a) {
            SdkWorld::Instance().WriteBlueTooth({Text(a[0]), Text(a[1]), Text(a[2]),
                                                 a[3].IsNull() ? JavaBytes() : a[3].AsBytes(),
                                                 withResponse});
            return JavaValue();
          }};
}

JavaMethod SaveTokens(std::string name, void (SdkWorld::*action)(SdkTokens)) {
  return {std::move(name),
          {K::kString, K::kString, K::kString, K::kString},
          [action](JavaInstance*, const JavaArgs& a) {
            (SdkWorld::Instance().*action)(TokensOf(a));
            return JavaValue();
          },
          /*secretArguments=*/true};
}

}  // namespace

void DefineSdkClass(JavaBridge& java) {
  FakeClass sdk{.name = std::string(kSdkClass)};
  sdk.methods = {
      NoArgs("InitVarlowSDK", &SdkWorld::InitVarlowSDK),
      NoArgs("KeshCloseTask", &SdkWorld::KeshCloseTask),
      SaveTokens("SaveSDKClient_Login", &SdkWorld::SaveSDKClient_Login),
      SaveTokens("SaveSDKClient_Refresh", &SdkWorld::SaveSDKClient_Refresh),
      {"GetLoginInfo",
       {},
       [](JavaInstance*, const JavaArgs&) {
         return JavaValue(SdkWorld::Instance().GetLoginInfo());
       }},
      {"IsLogin",
       {},
       [](JavaInstance*, const JavaArgs&) { return JavaValue(SdkWorld::Instance().IsLogin()); }},
      NoArgs("AutoLogin", &SdkWorld::AutoLogin),
      NoArgs("AccountLogin", &SdkWorld::AccountLogin),
      NoArgs("AccoutLogout", &SdkWorld::AccoutLogout),
      NoArgs("GetDeviceList", &SdkWorld::GetDeviceList),
      ByMac("DisclaimDevice", &SdkWorld::DisclaimDevice),
      NoArgs("DisclaimAllDevice", &SdkWorld::DisclaimAllDevice),
      NoArgs("SearchBlueTooth", &SdkWorld::SearchBlueTooth),
      NoArgs("StopSearchBlueTooth", &SdkWorld::StopSearchBlueTooth),
      ByMac("ConnectBlueTooth", &SdkWorld::ConnectBlueTooth),
      ByMac("SecureConnectBlueTooth", &SdkWorld::SecureConnectBlueTooth),
      ByMac("DisconnectBlueTooth", &SdkWorld::DisconnectBlueTooth),
      ByMac("ClearLocalToken", &SdkWorld::ClearLocalToken),
      ByCharacteristic("ReadBlueTooth", &SdkWorld::ReadBlueTooth),
      Write("WriteBlueTooth", true),
      Write("WriteBlueToothNoRsp", false),
      ByMac("ReadBlueToothRssi", &SdkWorld::ReadBlueToothRssi),
      ByCharacteristic("BlueNotify", &SdkWorld::BlueNotify),
      ByCharacteristic("BlueUnnotify", &SdkWorld::BlueUnnotify),
      {"IsBlueToothOpen",
       {},
       [](JavaInstance*, const JavaArgs&) {
         return JavaValue(SdkWorld::Instance().IsBlueToothOpen());
       }},
  };
  java.DefineClass(std::move(sdk));
}

}  // namespace platform
