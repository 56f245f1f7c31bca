#include "platform/phone.h"

#include "platform/sdk_names.h"
#include "platform/sdk_world.h"

namespace platform {
namespace {

using K = JavaKind;

JavaMethod Query(std::string name, std::vector<JavaKind> params, std::function<bool()> answer) {
  return {
      std::move(name), std::move(params),
      [answer = std::move(answer)](JavaInstance*, const JavaArgs&) { return JavaValue(answer()); }};
}

JavaMethod Request(std::string name, std::function<void()> action) {
  return {
      std::move(name), {K::kObject}, [action = std::move(action)](JavaInstance*, const JavaArgs&) {
        action();
        return JavaValue();
      }};
}

std::int32_t IntField(const JavaInstance& object, std::string_view name) {
  const auto found = object.fields.find(name);
  return found == object.fields.end() ? 0 : found->second.AsInt();
}

}  // namespace

Phone::Phone(JavaBridge& java) : java_(java) {
  DefineSdkClass(java_);
  DefinePlugin();
  DefineUtility();
  DefinePlayer();
  activity_ = java_.MakeInstance(kActivityClass);
  activity_->fields.insert_or_assign(std::string(kActivityPlayerField),
                                     JavaValue(java_.MakeInstance(kPlayerClass)));
}

void Phone::DefinePlugin() {
  FakeClass plugin{.name = std::string(kPluginClass), .constructible = false};
  plugin.staticMethods = {
      Query("isSupportBle", {}, [this] { return settings.supportsBle; }),
      Query("isBleOpen", {}, [] { return SdkWorld::Instance().adapterOn(); }),
      Query("openBle", {K::kObject},
            [this] {
              SdkWorld& sdk = SdkWorld::Instance();
              if (settings.openBleAnswer) sdk.SetAdapterOn(true);
              sdk.Callback(settings.openBleAnswer ? "OnOpenBleOK" : "OnOpenBleCancel");
              return settings.openBleAnswer;
            }),
      Query("isGPSOpen", {K::kObject}, [this] { return settings.gpsOpen; }),
      Request("openGPS", [this] { settings.gpsOpen = true; }),
      Query("isLocationPermissionOpen", {K::kObject},
            [this] { return settings.locationPermission; }),
      Request("openLocationPermission",
              [this] {
                switch (settings.locationAnswer) {
                  case PermissionAnswer::kGrant:
                    settings.locationPermission = true;
                    break;
                  case PermissionAnswer::kRejectThisTime:
                    SdkWorld::Instance().Callback("OnRejectPermissionThisTime");
                    break;
                  case PermissionAnswer::kRejectForever:
                    SdkWorld::Instance().Callback("OnRejectPermissionForever");
                    break;
                }
              }),
      Request("openLocationPermissionInSetting", [this] { settings.locationPermission = true; }),
  };
  java_.DefineClass(std::move(plugin));
}

void Phone::DefineUtility() {
  FakeClass utility{.name = std::string(kUtilityClass), .constructible = false};
  utility.staticMethods = {
      {"GetUniquePsuedoID", {K::kObject}, [this](JavaInstance*, const JavaArgs&) {
         return JavaValue(settings.pseudoId);
       }}};
  java_.DefineClass(std::move(utility));
}

void Phone::DefinePlayer() {
  java_.DefineClass({.name = std::string(kRectClass),
                     .methods = {{"height", {}, [](JavaInstance* self, const JavaArgs&) {
                                    return JavaValue(IntField(*self, "bottom") -
                                                     IntField(*self, "top"));
                                  }}}});
  java_.DefineClass(
      {.name = std::string(kViewClass),
       .constructible = false,
       .methods = {{"getWindowVisibleDisplayFrame",
                    {K::kObject},
                    [this](JavaInstance*, const JavaArgs& args) {
                      if (args[0].IsNull()) throw JavaError("java.lang.NullPointerException");
                      JavaInstance& rect = *args[0].AsObject();
                      rect.fields.insert_or_assign("left", JavaValue(0));
                      rect.fields.insert_or_assign("top", JavaValue(0));
                      rect.fields.insert_or_assign("right", JavaValue(settings.visibleWidth));
                      rect.fields.insert_or_assign("bottom", JavaValue(settings.visibleHeight));
                      return JavaValue();
                    }}}});
  java_.DefineClass({.name = std::string(kActivityClass), .constructible = false});
  java_.DefineClass({.name = std::string(kPlayerClass),
                     .constructible = false,
                     .methods = {{"getView",
                                  {},
                                  [this](JavaInstance*, const JavaArgs&) {
                                    return JavaValue(java_.MakeInstance(kViewClass));
                                  }}},
                     .staticFields = {{std::string(kCurrentActivityField), [this] {
                                         return settings.hasActivity ? JavaValue(activity_)
                                                                     : JavaValue();
                                       }}}});
}

}  // namespace platform
