#pragma once
// VeSDK: the scripts' road to the device-and-account SDK.
//
// Its static functions are thin synchronous pass-throughs: each makes a new
// instance of the SDK's Java class, calls the method of the same name with
// the arguments in order (absent strings as Java nulls), returns its result
// and releases the instance, on failure too. A Java failure propagates as
// platform::JavaError. Five functions do not reach the SDK.
//
// Its instance methods are the SDK's 25 callbacks, which arrive as engine
// bridge messages: each logs (see the table in ve_sdk.cpp) and forwards to
// the script module "BlueTooth" or "VelmoraAccount". The three field reports
// split their text at ';' (empty fields kept) and decode the fourth field
// of a device report from Base64 into bytes; too few fields or bad Base64
// throw std::invalid_argument before anything is forwarded.
//
// curConnectMac, the address the SDK last reported connecting, is set by
// OnConnectBlueTooth only and never cleared. Main thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/message_bridge.h"

namespace device {

class VeSDK : public engine::Component, public engine::MessageReceiver {
 public:
  using Text = std::optional<std::string_view>;  // absent: a Java null
  using Data = std::optional<std::span<const std::uint8_t>>;

  // --- Calls into the SDK ---------------------------------------------
  static void InitVarlowSDK();
  static void KeshCloseTask();
  static void SaveSDKClient_Login(Text accessToken, Text expiresIn, Text macKey, Text macAlgorithm);
  static void SaveSDKClient_Refresh(Text accessToken, Text expiresIn, Text macKey,
                                    Text macAlgorithm);
  static std::optional<std::string> GetLoginInfo();
  // Also logs "isLogin:True" or "isLogin:False".
  static bool IsLogin();
  static void AutoLogin();
  static void AccountLogin();
  static void AccoutLogout();
  static void GetDeviceList();
  static void DisclaimDevice(Text mac);
  static void DisclaimAllDevice();
  static void SearchBlueTooth();
  static void StopSearchBlueTooth();
  static void ConnectBlueTooth(Text mac);
  static void SecureConnectBlueTooth(Text mac);
  static void DisconnectBlueTooth(Text mac);
  static void ClearLocalToken(Text mac);
  static void ReadBlueTooth(Text mac, Text serviceId, Text characterId);
  // `length` is taken and not used: the SDK always gets all of `data`.
  static void WriteBlueTooth(Text mac, Text serviceId, Text characterId, Data data, int length);
  static void WriteBlueToothNoRsp(Text mac, Text serviceId, Text characterId, Data data,
                                  int length);
  static void ReadBlueToothRssi(Text mac);
  static void BlueNotify(Text mac, Text serviceId, Text characterId);
  static void BlueUnnotify(Text mac, Text serviceId, Text characterId);
  static bool IsBlueToothOpen();

  // --- Not reaching the SDK -------------------------------------------
  static void InitVarlowBlue() {}
  static void OpenBlueSetting() {}
  static bool IsBlueToothAuthorized() { return false; }
  static std::string GetIOS_IDFV() { return "-1"; }
  static std::optional<std::string> GetCurConnectMac();

  // --- Callbacks ------------------------------------------------------
  void OnGetDeviceList(std::string_view text) { RunCallback("OnGetDeviceList", text); }
  void OnGetDeviceListFailed(std::string_view text) { RunCallback("OnGetDeviceListFailed", text); }
  void OnDisclaimDevice(std::string_view text) { RunCallback("OnDisclaimDevice", text); }
  void OnDisclaimAllDevice(std::string_view text) { RunCallback("OnDisclaimAllDevice", text); }
  void OnBlueToothFounded(std::string_view text) { RunCallback("OnBlueToothFounded", text); }
  void OnSearchStopped(std::string_view text) { RunCallback("OnSearchStopped", text); }
  void OnSearchCanceled(std::string_view text) { RunCallback("OnSearchCanceled", text); }
  void OnConnectBlueTooth(std::string_view text) { RunCallback("OnConnectBlueTooth", text); }
  void OnConnectBlueToothSuccess(std::string_view text) {
    RunCallback("OnConnectBlueToothSuccess", text);
  }
  void OnConnectBlueToothFailed(std::string_view text) {
    RunCallback("OnConnectBlueToothFailed", text);
  }
  void OnBlueToothConnected(std::string_view text) { RunCallback("OnBlueToothConnected", text); }
  void OnBlueToothDisconnected(std::string_view text) {
    RunCallback("OnBlueToothDisconnected", text);
  }
  void OnCharacterChanged(std::string_view text) { RunCallback("OnCharacterChanged", text); }
  void OnDiscoverCharacteristics(std::string_view text) {
    RunCallback("OnDiscoverCharacteristics", text);
  }
  void OnVelmoraLoginSuccess(std::string_view text) { RunCallback("OnVelmoraLoginSuccess", text); }
  void OnVelmoraLoginFailed(std::string_view text) { RunCallback("OnVelmoraLoginFailed", text); }
  void OnVelmoraLoginGetCodeSuccess(std::string_view text) {
    RunCallback("OnVelmoraLoginGetCodeSuccess", text);
  }
  void OnVelmoraCodeLoginSuccess(std::string_view text) {
    RunCallback("OnVelmoraCodeLoginSuccess", text);
  }
  void OnVelmoraCodeLoginFailed(std::string_view text) {
    RunCallback("OnVelmoraCodeLoginFailed", text);
  }
  void OnVelmoraRefreshTokenSuccess(std::string_view text) {
    RunCallback("OnVelmoraRefreshTokenSuccess", text);
  }
  void OnVelmoraRefreshTokenFailed(std::string_view text) {
    RunCallback("OnVelmoraRefreshTokenFailed", text);
  }
  void OnRejectPermissionForever() { RunCallback("OnRejectPermissionForever", {}); }
  void OnRejectPermissionThisTime() { RunCallback("OnRejectPermissionThisTime", {}); }
  void OnOpenBleOK() { RunCallback("OnOpenBleOK", {}); }
  void OnOpenBleCancel() { RunCallback("OnOpenBleCancel", {}); }

  // The names of the 25 callbacks, in the SDK's order.
  static std::span<const std::string_view> CallbackNames();
  // Runs the callback named `method`; false for any other name.
  bool ReceiveMessage(std::string_view method, std::string_view text) override;
  std::string TypeName() const override { return "VeSDK"; }

 private:
  // Throws std::logic_error for a name that is not a callback.
  void RunCallback(std::string_view callback, std::string_view text);
};

}  // namespace device
