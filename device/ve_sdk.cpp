#include "device/ve_sdk.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "base/base64.h"
#include "device/bridge_environment.h"
#include "engine/world.h"
#include "platform/java_bridge.h"
#include "platform/sdk_names.h"

namespace device {
namespace {

using platform::JavaValue;

std::optional<std::string>& CurConnectMac() {
  static std::optional<std::string> mac;
  return mac;
}

// --- Calls ----------------------------------------------------------------

JavaValue Bytes(VeSDK::Data data) {
  if (!data) return JavaValue();
  return JavaValue(platform::JavaBytes(data->begin(), data->end()));
}

// A new SDK instance, the same-named method, its result; the instance is
// released on the way out, whatever happens.
JavaValue CallSdk(std::string_view method, platform::JavaArgs args = {}) {
  platform::JavaObject sdk = Java().NewObject(platform::kSdkClass);
  return sdk.Call(method, args);
}

void Info(std::string_view text) {
  BridgeWorld().log().Info(std::string(kBridgeLogPrefix) + std::string(text));
}

// --- Callbacks ------------------------------------------------------------

enum class LogAs { kNothing, kName, kNameAndArgument, kNameAndBangs };
enum class Forward { kNothing, kArgument, kNoArguments, kDeviceReport, kTwoFields, kStoreMac };

struct Callback {
  std::string_view name;
  LogAs log;
  std::string_view module;
  Forward forward;
};

constexpr std::string_view kBlueTooth = "BlueTooth";
constexpr std::string_view kAccount = "VelmoraAccount";

constexpr std::array<Callback, 25> kCallbacks = {{
    {"OnGetDeviceList", LogAs::kNameAndArgument, kBlueTooth, Forward::kArgument},
    {"OnGetDeviceListFailed", LogAs::kNameAndArgument, kBlueTooth, Forward::kArgument},
    {"OnDisclaimDevice", LogAs::kNameAndArgument, kBlueTooth, Forward::kArgument},
    {"OnDisclaimAllDevice", LogAs::kNameAndArgument, kBlueTooth, Forward::kArgument},
    {"OnBlueToothFounded", LogAs::kNothing, kBlueTooth, Forward::kDeviceReport},
    {"OnSearchStopped", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnSearchCanceled", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnConnectBlueTooth", LogAs::kNameAndArgument, kBlueTooth, Forward::kStoreMac},
    {"OnConnectBlueToothSuccess", LogAs::kNameAndBangs, kBlueTooth, Forward::kArgument},
    {"OnConnectBlueToothFailed", LogAs::kNameAndBangs, kBlueTooth, Forward::kNothing},
    {"OnBlueToothConnected", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnBlueToothDisconnected", LogAs::kName, kBlueTooth, Forward::kArgument},
    {"OnCharacterChanged", LogAs::kNothing, kBlueTooth, Forward::kDeviceReport},
    {"OnDiscoverCharacteristics", LogAs::kNothing, kBlueTooth, Forward::kTwoFields},
    {"OnVelmoraLoginSuccess", LogAs::kName, kAccount, Forward::kArgument},
    {"OnVelmoraLoginFailed", LogAs::kName, kAccount, Forward::kArgument},
    {"OnVelmoraLoginGetCodeSuccess", LogAs::kName, kAccount, Forward::kArgument},
    {"OnVelmoraCodeLoginSuccess", LogAs::kName, kAccount, Forward::kArgument},
    {"OnVelmoraCodeLoginFailed", LogAs::kName, kAccount, Forward::kNoArguments},
    {"OnVelmoraRefreshTokenSuccess", LogAs::kName, kAccount, Forward::kNoArguments},
    {"OnVelmoraRefreshTokenFailed", LogAs::kName, kAccount, Forward::kNoArguments},
    {"OnRejectPermissionForever", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnRejectPermissionThisTime", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnOpenBleOK", LogAs::kName, kBlueTooth, Forward::kNoArguments},
    {"OnOpenBleCancel", LogAs::kName, kBlueTooth, Forward::kNoArguments},
}};

constexpr std::array<std::string_view, 25> kCallbackNames = [] {
  std::array<std::string_view, 25> names{};
  for (std::size_t i = 0; i < kCallbacks.size(); ++i) names[i] = kCallbacks[i].name;
  return names;
}();

const Callback* FindCallback(std::string_view name) {
  const auto found = std::find_if(kCallbacks.begin(), kCallbacks.end(),
                                  [&](const Callback& c) { return c.name == name; });
  return found == kCallbacks.end() ? nullptr : &*found;
}

// Every separator splits, so "a;;c;" has four fields and "" one.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(platform::kFieldSeparator, start);
    if (end == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string_view> RequireFields(std::string_view callback, std::string_view text,
                                            std::size_t needed) {
  std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < needed) {
    throw std::invalid_argument(std::string(callback) + ": needs " + std::to_string(needed) +
                                " fields, got " + std::to_string(fields.size()));
  }
  return fields;
}

engine::Value::List ForwardArguments(const Callback& callback, std::string_view text) {
  switch (callback.forward) {
    case Forward::kArgument:
      return {engine::Value(text)};
    case Forward::kDeviceReport: {
      const auto fields = RequireFields(callback.name, text, 4);
      auto decoded = base::Base64Decode(fields[3]);
      if (const auto* error = std::get_if<base::Base64Error>(&decoded)) {
        throw std::invalid_argument(std::string(callback.name) +
                                    ": the payload is not Base64: " + error->message);
      }
      return {engine::Value(fields[0]), engine::Value(fields[1]), engine::Value(fields[2]),
              engine::Value(std::move(std::get<0>(decoded)))};
    }
    case Forward::kTwoFields: {
      const auto fields = RequireFields(callback.name, text, 2);
      return {engine::Value(fields[0]), engine::Value(fields[1])};
    }
    case Forward::kNoArguments:
    case Forward::kNothing:
    case Forward::kStoreMac:
      return {};
  }
  return {};
}

std::string LogLine(const Callback& callback, std::string_view text) {
  std::string line(callback.name);
  if (callback.log == LogAs::kNameAndArgument) line.append(":").append(text);
  if (callback.log == LogAs::kNameAndBangs) line.append("!!!!");
  return line;
}

}  // namespace

namespace detail {
void ForgetConnectedMac() { CurConnectMac().reset(); }
}  // namespace detail

// --- Calls ----------------------------------------------------------------

void VeSDK::InitVarlowSDK() { CallSdk("InitVarlowSDK"); }
void VeSDK::KeshCloseTask() { CallSdk("KeshCloseTask"); }
void VeSDK::SaveSDKClient_Login(Text accessToken, Text expiresIn, Text macKey, Text macAlgorithm) {
  CallSdk("SaveSDKClient_Login", {accessToken, expiresIn, macKey, macAlgorithm});
}
void VeSDK::SaveSDKClient_Refresh(Text accessToken, Text expiresIn, Text macKey,
                                  Text macAlgorithm) {
  CallSdk("SaveSDKClient_Refresh", {accessToken, expiresIn, macKey, macAlgorithm});
}
std::optional<std::string> VeSDK::GetLoginInfo() {
  const JavaValue info = CallSdk("GetLoginInfo");
  if (info.IsNull()) return std::nullopt;
  return info.AsString();
}
bool VeSDK::IsLogin() {
  const bool loggedIn = CallSdk("IsLogin").AsBool();
  Info(std::string("isLogin:") + (loggedIn ? "True" : "False"));
  return loggedIn;
}
void VeSDK::AutoLogin() { CallSdk("AutoLogin"); }
void VeSDK::AccountLogin() { CallSdk("AccountLogin"); }
void VeSDK::AccoutLogout() { CallSdk("AccoutLogout"); }
void VeSDK::GetDeviceList() { CallSdk("GetDeviceList"); }
void VeSDK::DisclaimDevice(Text mac) { CallSdk("DisclaimDevice", {mac}); }
void VeSDK::DisclaimAllDevice() { CallSdk("DisclaimAllDevice"); }
void VeSDK::SearchBlueTooth() { CallSdk("SearchBlueTooth"); }
void VeSDK::StopSearchBlueTooth() { CallSdk("StopSearchBlueTooth"); }
void VeSDK::ConnectBlueTooth(Text mac) { CallSdk("ConnectBlueTooth", {mac}); }
void VeSDK::SecureConnectBlueTooth(Text mac) { CallSdk("SecureConnectBlueTooth", {mac}); }
void VeSDK::DisconnectBlueTooth(Text mac) { CallSdk("DisconnectBlueTooth", {mac}); }
void VeSDK::ClearLocalToken(Text mac) { CallSdk("ClearLocalToken", {mac}); }
void VeSDK::ReadBlueTooth(Text mac, Text serviceId, Text characterId) {
  CallSdk("ReadBlueTooth", {mac, serviceId, characterId});
}
void VeSDK::WriteBlueTooth(Text mac, Text serviceId, Text characterId, Data data, int /*length*/) {
  CallSdk("WriteBlueTooth", {mac, serviceId, characterId, Bytes(data)});
}
void VeSDK::WriteBlueToothNoRsp(Text mac, Text serviceId, Text characterId, Data data,
                                int /*length*/) {
  CallSdk("WriteBlueToothNoRsp", {mac, serviceId, characterId, Bytes(data)});
}
void VeSDK::ReadBlueToothRssi(Text mac) { CallSdk("ReadBlueToothRssi", {mac}); }
void VeSDK::BlueNotify(Text mac, Text serviceId, Text characterId) {
  CallSdk("BlueNotify", {mac, serviceId, characterId});
}
void VeSDK::BlueUnnotify(Text mac, Text serviceId, Text characterId) {
  CallSdk("BlueUnnotify", {mac, serviceId, characterId});
}
bool VeSDK::IsBlueToothOpen() { return CallSdk("IsBlueToothOpen").AsBool(); }

std::optional<std::string> VeSDK::GetCurConnectMac() { return CurConnectMac(); }

// --- Callbacks ------------------------------------------------------------

std::span<const std::string_view> VeSDK::CallbackNames() { return kCallbackNames; }

bool VeSDK::ReceiveMessage(std::string_view method, std::string_view text) {
  if (FindCallback(method) == nullptr) return false;
  RunCallback(method, text);
  return true;
}

void VeSDK::RunCallback(std::string_view name, std::string_view text) {
  const Callback* callback = FindCallback(name);
  if (callback == nullptr) throw std::logic_error("not an SDK callback: " + std::string(name));
  // The line comes first: it stays even when nothing can be forwarded.
  if (callback->log != LogAs::kNothing) Info(LogLine(*callback, text));
  if (callback->forward == Forward::kStoreMac) CurConnectMac() = std::string(text);
  if (callback->forward == Forward::kNothing || callback->forward == Forward::kStoreMac) return;
  const engine::Value::List args = ForwardArguments(*callback, text);
  const ForwardFunction& forward = Environment().forward;
  if (forward) forward(callback->module, callback->name, args);
}

}  // namespace device
