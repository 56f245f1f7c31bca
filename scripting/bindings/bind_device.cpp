// Packets come in as byte-array objects or strings and are read as unsigned
// bytes. A net argument of a writer is an int-array object, whose cells see
// the writes, or a table, which is converted to a new array and so does not.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "device/bluetooth_decoder.h"
#include "device/mixer_decoder.h"
#include "device/ve_sdk.h"
#include "scripting/bindings/bindings.h"
#include "scripting/state.h"
#include "scripting/values.h"

namespace scripting {
namespace {

using device::BluetoothDecoder;
using device::MixerDecoder;

std::span<const std::uint8_t> PacketArgument(const CallContext& c, int i) {
  const std::string_view bytes = c.BytesView(i);
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A codec call with the index errors of the arrays turned into script index
// errors.
template <typename Call>
auto Checked(const CallContext& c, Call call) {
  try {
    return call();
  } catch (const std::out_of_range& e) {
    throw IndexError(c.FunctionName() + ": " + e.what());
  }
}

// A building block that writes into the net argument (argument 1) and
// returns a status, reading its int arguments from 2 on.
template <typename Write>
NativeFunction NetWriter(Write write) {
  return [write](CallContext& c) {
    std::vector<std::int32_t> cube = c.IntArray(1);
    const int status = Checked(c, [&] { return write(std::span<std::int32_t>(cube), c); });
    c.StoreIntArray(1, cube);
    c.PushNumber(status);
  };
}

NativeFunction CornerWriter(int (*writer)(std::span<std::int32_t>, int, int, int, int, int)) {
  return NetWriter([writer](std::span<std::int32_t> cube, const CallContext& c) {
    return writer(cube, c.Int32(2), c.Int32(3), c.Int32(4), c.Int32(5), c.Int32(6));
  });
}

NativeFunction CornerStickerWriter(int (*writer)(std::span<std::int32_t>, int, int, int, int, int,
                                                 int, int)) {
  return NetWriter([writer](std::span<std::int32_t> cube, const CallContext& c) {
    return writer(cube, c.Int32(2), c.Int32(3), c.Int32(4), c.Int32(5), c.Int32(6), c.Int32(7),
                  c.Int32(8));
  });
}

NativeFunction ThreeColours(int (*read)(int, int, int)) {
  return [read](CallContext& c) { c.PushNumber(read(c.Int32(1), c.Int32(2), c.Int32(3))); };
}

NativeFunction TwoColours(int (*read)(int, int)) {
  return [read](CallContext& c) { c.PushNumber(read(c.Int32(1), c.Int32(2))); };
}

void PushNet(CallContext& c, const device::ColourNet& net) { c.PushIntArray(net); }

// An untagged packet comes back as the very argument value, so scripts can
// tell it from a de-mixed one by identity.
void DemixOrPassThrough(CallContext& c) {
  const auto plain = MixerDecoder::CubeDataMixDecoder(PacketArgument(c, 1));
  if (plain) {
    c.PushByteArray(*plain);
  } else {
    c.PushCopy(1);
  }
}

ClassDef BluetoothDecoderClass() {
  using D = BluetoothDecoder;
  return {
      .module = "Tessel",
      .name = "BluetoothDecoder",
      .statics =
          {
              {"New", [](CallContext& c) { c.PushEmptyInstance("Tessel.BluetoothDecoder"); }},
              {"ConverseToPaperType",
               [](CallContext& c) { PushNet(c, D::ConverseToPaperType(PacketArgument(c, 1))); }},
              {"ConverseAngleSetXfirst", CornerWriter(D::ConverseAngleSetXfirst)},
              {"ConverseAngleSetYfirst", CornerWriter(D::ConverseAngleSetYfirst)},
              {"ConverseAngleSetSingleXfirst",
               CornerStickerWriter(D::ConverseAngleSetSingleXfirst)},
              {"ConverseAngleSetSingleYfirst",
               CornerStickerWriter(D::ConverseAngleSetSingleYfirst)},
              {"ConverseLineSet", NetWriter([](std::span<std::int32_t> cube, const CallContext& c) {
                 return D::ConverseLineSet(cube, c.Int32(2), c.Int32(3), c.Int32(4), c.Int32(5));
               })},
              {"ConverseLineSetSingle",
               NetWriter([](std::span<std::int32_t> cube, const CallContext& c) {
                 return D::ConverseLineSetSingle(cube, c.Int32(2), c.Int32(3), c.Int32(4),
                                                 c.Int32(5), c.Int32(6));
               })},
              {"ConverseChangeFaceAgain",
               [](CallContext& c) {
                 std::vector<std::int32_t> cube = c.IntArray(1);
                 Checked(c, [&] {
                   D::ConverseChangeFaceAgain(cube, c.Int32(2), c.Int32(3), c.Int32(4), c.Int32(5));
                 });
                 c.StoreIntArray(1, cube);
               }},
              {"converseToAssembleType",
               [](CallContext& c) {
                 const std::vector<std::int32_t> net = c.IntArray(1);
                 c.PushByteArray(Checked(c, [&] { return D::converseToAssembleType(net); }));
               }},
              {"converseAssembleAngle", ThreeColours(D::converseAssembleAngle)},
              {"converseAssembleAngleFace", ThreeColours(D::converseAssembleAngleFace)},
              {"converseAssembleAngleContains",
               [](CallContext& c) {
                 c.PushBool(D::converseAssembleAngleContains(c.Int32(1), c.Int32(2), c.Int32(3),
                                                             c.Int32(4)));
               }},
              {"converseAssembleLine", TwoColours(D::converseAssembleLine)},
              {"converseAssembleLineFace", TwoColours(D::converseAssembleLineFace)},
              {"converseAssembleLineContains",
               [](CallContext& c) {
                 c.PushBool(D::converseAssembleLineContains(c.Int32(1), c.Int32(2), c.Int32(3)));
               }},
          },
      .constants =
          {
              {"YELLOW", double{D::YELLOW}},
              {"BLUE", double{D::BLUE}},
              {"RED", double{D::RED}},
              {"GREEN", double{D::GREEN}},
              {"ORANGE", double{D::ORANGE}},
              {"WHITE", double{D::WHITE}},
          },
  };
}

ClassDef MixerDecoderClass() {
  return {
      .module = "Tessel",
      .name = "MixerDecoder",
      .methods = {{"CubeDataMixDecoderTest", DemixOrPassThrough}},
      .statics =
          {
              {"New", [](CallContext& c) { c.PushEmptyInstance("Tessel.MixerDecoder"); }},
              {"Main", [](CallContext&) { MixerDecoder::Main(); }},
              {"CubeDataMixDecoder", DemixOrPassThrough},
          },
  };
}

// --- VeSDK ----------------------------------------------------------------

using device::VeSDK;

// String arguments of the SDK calls: nil passes as a Java null.
struct Texts {
  Texts(const CallContext& c, int count) {
    for (int i = 1; i <= count; ++i) texts.push_back(c.OptString(i));
  }
  VeSDK::Text operator[](int i) const {
    const auto& text = texts[static_cast<std::size_t>(i)];
    return text ? VeSDK::Text(*text) : std::nullopt;
  }
  std::vector<std::optional<std::string>> texts;
};

template <void (*call)()>
void NoArguments(CallContext& c) {
  c.ExpectCount(0, 0);
  call();
}

template <bool (*query)()>
void BoolResult(CallContext& c) {
  c.ExpectCount(0, 0);
  c.PushBool(query());
}

template <void (*call)(VeSDK::Text)>
void OneText(CallContext& c) {
  c.ExpectCount(1, 1);
  const Texts t(c, 1);
  call(t[0]);
}

template <void (*call)(VeSDK::Text, VeSDK::Text, VeSDK::Text)>
void ThreeTexts(CallContext& c) {
  c.ExpectCount(3, 3);
  const Texts t(c, 3);
  call(t[0], t[1], t[2]);
}

template <void (*call)(VeSDK::Text, VeSDK::Text, VeSDK::Text, VeSDK::Text)>
void FourTexts(CallContext& c) {
  c.ExpectCount(4, 4);
  const Texts t(c, 4);
  call(t[0], t[1], t[2], t[3]);
}

// mac, serviceId, characterId, data, length: all five are taken; the SDK
// gets the first four, the whole array.
template <void (*call)(VeSDK::Text, VeSDK::Text, VeSDK::Text, VeSDK::Data, int)>
void Write(CallContext& c) {
  c.ExpectCount(5, 5);
  const Texts t(c, 3);
  const bool hasData = !c.IsNil(4);
  const std::vector<std::uint8_t> data = hasData ? c.Bytes(4) : std::vector<std::uint8_t>();
  const int length = c.Int32(5);
  call(t[0], t[1], t[2], hasData ? VeSDK::Data(data) : std::nullopt, length);
}

void PushOptionalString(CallContext& c, const std::optional<std::string>& text) {
  text ? c.PushString(*text) : c.PushNil();
}

// sdk:Name(text) for the callbacks with a string, sdk:Name() for the rest;
// both run the callback as the SDK's own call would.
FunctionDef CallbackMethod(std::string_view name) {
  return {std::string(name), [name](CallContext& c) {
            const std::string text = c.OptString(1).value_or("");
            c.Self<VeSDK>()->ReceiveMessage(name, text);
          }};
}

ClassDef VeSdkClass() {
  using S = VeSDK;
  ClassDef def{.module = "Tessel", .name = "VeSDK", .component = true};
  def.statics = {
      {"InitVarlowSDK", NoArguments<S::InitVarlowSDK>},
      {"KeshCloseTask", NoArguments<S::KeshCloseTask>},
      {"SaveSDKClient_Login", FourTexts<S::SaveSDKClient_Login>},
      {"SaveSDKClient_Refresh", FourTexts<S::SaveSDKClient_Refresh>},
      {"GetLoginInfo",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         PushOptionalString(c, S::GetLoginInfo());
       }},
      {"IsLogin", BoolResult<S::IsLogin>},
      {"AutoLogin", NoArguments<S::AutoLogin>},
      {"AccountLogin", NoArguments<S::AccountLogin>},
      {"AccoutLogout", NoArguments<S::AccoutLogout>},
      {"GetDeviceList", NoArguments<S::GetDeviceList>},
      {"DisclaimDevice", OneText<S::DisclaimDevice>},
      {"DisclaimAllDevice", NoArguments<S::DisclaimAllDevice>},
      {"SearchBlueTooth", NoArguments<S::SearchBlueTooth>},
      {"StopSearchBlueTooth", NoArguments<S::StopSearchBlueTooth>},
      {"ConnectBlueTooth", OneText<S::ConnectBlueTooth>},
      {"SecureConnectBlueTooth", OneText<S::SecureConnectBlueTooth>},
      {"DisconnectBlueTooth", OneText<S::DisconnectBlueTooth>},
      {"ClearLocalToken", OneText<S::ClearLocalToken>},
      {"ReadBlueTooth", ThreeTexts<S::ReadBlueTooth>},
      {"WriteBlueTooth", Write<S::WriteBlueTooth>},
      {"WriteBlueToothNoRsp", Write<S::WriteBlueToothNoRsp>},
      {"ReadBlueToothRssi", OneText<S::ReadBlueToothRssi>},
      {"BlueNotify", ThreeTexts<S::BlueNotify>},
      {"BlueUnnotify", ThreeTexts<S::BlueUnnotify>},
      {"IsBlueToothOpen", BoolResult<S::IsBlueToothOpen>},
      {"InitVarlowBlue", NoArguments<S::InitVarlowBlue>},
      {"OpenBlueSetting", NoArguments<S::OpenBlueSetting>},
      {"IsBlueToothAuthorized", BoolResult<S::IsBlueToothAuthorized>},
      {"GetIOS_IDFV",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         c.PushString(S::GetIOS_IDFV());
       }},
      {"GetCurConnectMac",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         PushOptionalString(c, S::GetCurConnectMac());
       }},
  };
  for (const std::string_view name : S::CallbackNames())
    def.methods.push_back(CallbackMethod(name));
  return def;
}

}  // namespace

void BindDevice(State& state) {
  state.Register(BluetoothDecoderClass());
  state.Register(MixerDecoderClass());
  state.Register(VeSdkClass());
  RegisterEngineType<VeSDK>(state, "Tessel.VeSDK");
}

}  // namespace scripting
