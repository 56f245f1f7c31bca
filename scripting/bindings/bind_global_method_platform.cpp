// GlobalMethod's platform rows. Byte arrays come as byte-array objects or
// strings, nil as absent; hash tables as Tessel.HashTable objects.
#include "engine/camera.h"
#include "platform/hash_table.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/global_method.h"
#include "scripting/state.h"
#include "scripting/values.h"

namespace scripting {
namespace {

using G = GlobalMethod;

// An optional byte-array argument that owns its bytes.
struct BytesArg {
  BytesArg(const CallContext& c, int i) : present(!c.IsNil(i)) {
    if (present) bytes = c.Bytes(i);
  }
  G::Bytes get() const { return present ? G::Bytes(bytes) : std::nullopt; }
  bool present;
  std::vector<std::uint8_t> bytes;
};

// An optional string argument that owns its text.
struct TextArg {
  TextArg(const CallContext& c, int i) : text(c.OptString(i)) {}
  std::optional<std::string_view> get() const {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
  }
  std::optional<std::string> text;
};

const platform::HashTable* TableArg(const CallContext& c, int i) {
  if (c.IsNil(i)) return nullptr;
  return c.Object<platform::HashTable>(i, "Tessel.HashTable");
}

template <bool (*query)()>
void BoolRow(CallContext& c) {
  c.ExpectCount(0, 0);
  c.PushBool(query());
}

template <void (*action)()>
void ActionRow(CallContext& c) {
  c.ExpectCount(0, 0);
  action();
}

template <class Read>
void HashRow(CallContext& c, Read read) {
  c.ExpectCount(2, 2);
  const TextArg key(c, 2);
  read(TableArg(c, 1), key.get());
}

}  // namespace

std::vector<FunctionDef> GlobalMethodPlatformRows() {
  return {
      {"isSupportBle", BoolRow<G::isSupportBle>},
      {"isBleOpen", BoolRow<G::isBleOpen>},
      {"openBle", BoolRow<G::openBle>},
      {"isGPSOpen", BoolRow<G::isGPSOpen>},
      {"openGPS", ActionRow<G::openGPS>},
      {"isLocationPermissionOpen", BoolRow<G::isLocationPermissionOpen>},
      {"openLocationPermission", ActionRow<G::openLocationPermission>},
      {"openLocationPermissionInSetting", ActionRow<G::openLocationPermissionInSetting>},
      {"RequestStoreReview", ActionRow<G::RequestStoreReview>},
      {"GetUniquePsuedoID",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         c.PushString(G::GetUniquePsuedoID());
       }},
      {"AndroidGetKeyboardHeight",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         c.PushNumber(G::AndroidGetKeyboardHeight());
       }},
      {"IOSGetKeyboardHeight",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         c.PushNumber(G::IOSGetKeyboardHeight());
       }},
      {"CopyToClipboard",
       [](CallContext& c) {
         c.ExpectCount(1, 1);
         G::CopyToClipboard(TextArg(c, 1).get());
       }},
      {"GetMainCamera",
       [](CallContext& c) {
         c.ExpectCount(0, 0);
         PushEngineObject(c, G::GetMainCamera());
       }},
      {"CheckStrSymbol",
       [](CallContext& c) {
         c.ExpectCount(1, 1);
         c.PushBool(G::CheckStrSymbol(TextArg(c, 1).get()));
       }},
      {"CombomByte",
       [](CallContext& c) {
         c.ExpectCount(2, 2);
         c.PushByteArray(G::CombomByte(BytesArg(c, 1).get(), BytesArg(c, 2).get()));
       }},
      {"PrintBytes",
       [](CallContext& c) {
         c.ExpectCount(1, 1);
         G::PrintBytes(BytesArg(c, 1).get());
       }},
      {"GetBytesLen",
       [](CallContext& c) {
         c.ExpectCount(1, 1);
         c.PushNumber(G::GetBytesLen(BytesArg(c, 1).get()));
       }},
      {"GetByteByIndex",
       [](CallContext& c) {
         c.ExpectCount(2, 2);
         const BytesArg bytes(c, 1);
         c.PushNumber(G::GetByteByIndex(bytes.get(), c.Integer(2)));
       }},
      {"GetHashTableValue",
       [](CallContext& c) {
         HashRow(c, [&](const platform::HashTable* table, std::optional<std::string_view> key) {
           const auto value = G::GetHashTableValue(table, key);
           value ? c.PushString(*value) : c.PushNil();
         });
       }},
      {"GetHashTableIntValue",
       [](CallContext& c) {
         HashRow(c, [&](const platform::HashTable* table, std::optional<std::string_view> key) {
           c.PushNumber(G::GetHashTableIntValue(table, key));
         });
       }},
      {"GetHashTableDoubleValue",
       [](CallContext& c) {
         HashRow(c, [&](const platform::HashTable* table, std::optional<std::string_view> key) {
           c.PushNumber(G::GetHashTableDoubleValue(table, key));
         });
       }},
  };
}

}  // namespace scripting
