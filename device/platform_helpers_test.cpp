#include "device/platform_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/bridge_test_support.h"
#include "engine/camera.h"
#include "platform/hash_table.h"

namespace device {
namespace {

using platform::JavaBridge;
using testdata::Prefixed;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = JavaBridge::Record::Kind;
using H = PlatformHelpers;

class PlatformHelpersTest : public testdata::BridgeTest {
 protected:
  // The plug-in calls of the last helper call, as "method(arguments)".
  std::vector<std::string> PluginCalls() const {
    std::vector<std::string> calls;
    for (const auto& record : java.calls()) {
      if (record.kind == Kind::kStaticCall) calls.push_back(record.ToString());
    }
    return calls;
  }
};

struct QueryRow {
  const char* name;
  std::function<bool()> call;
  std::function<void(platform::PhoneSettings&, bool)> set;
  bool withActivity;
};

TEST_F(PlatformHelpersTest, QueriesAskThePluginAndLogTheirAnswer) {
  auto& sdk = platform::SdkWorld::Instance();
  const std::vector<QueryRow> rows = {
      {"isSupportBle", H::isSupportBle, [](auto& s, bool v) { s.supportsBle = v; }, false},
      {"isBleOpen", H::isBleOpen, [&](auto&, bool v) { sdk.SetAdapterOn(v); }, false},
      {"openBle", H::openBle, [](auto& s, bool v) { s.openBleAnswer = v; }, true},
      {"isGPSOpen", H::isGPSOpen, [](auto& s, bool v) { s.gpsOpen = v; }, true},
      {"isLocationPermissionOpen", H::isLocationPermissionOpen,
       [](auto& s, bool v) { s.locationPermission = v; }, true},
  };
  const std::string plugin(platform::kPluginClass);
  const std::string activity = "<" + std::string(platform::kActivityClass) + ">";
  for (const QueryRow& row : rows) {
    for (const bool answer : {true, false}) {
      row.set(phone.settings, answer);
      java.ClearCalls();
      log.Clear();
      EXPECT_EQ(row.call(), answer) << row.name;
      EXPECT_THAT(PluginCalls(), ElementsAre(plugin + "::" + row.name + "(" +
                                             (row.withActivity ? activity : "") + ")"));
      EXPECT_THAT(log.Infos(), ElementsAre(Prefixed(std::string(row.name) +
                                                    " ret=" + (answer ? "True" : "False"))));
      EXPECT_EQ(java.LiveHandles(), 0);
    }
  }
}

TEST_F(PlatformHelpersTest, RequestsLogOnlyOnceTheCallReturned) {
  const std::vector<std::pair<const char*, void (*)()>> rows = {
      {"openGPS", H::openGPS},
      {"openLocationPermission", H::openLocationPermission},
      {"openLocationPermissionInSetting", H::openLocationPermissionInSetting},
  };
  phone.settings.gpsOpen = false;
  phone.settings.locationPermission = false;
  for (const auto& [name, call] : rows) {
    log.Clear();
    call();
    EXPECT_THAT(log.Infos(), ElementsAre(Prefixed(std::string(name) + " !!!")));
  }
  EXPECT_TRUE(phone.settings.gpsOpen);
  EXPECT_TRUE(phone.settings.locationPermission);
  java.FailMethod("openGPS");
  log.Clear();
  EXPECT_THROW(H::openGPS(), platform::JavaError);
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_EQ(java.LiveHandles(), 0);
}

TEST_F(PlatformHelpersTest, KeyboardHeightIsTheScreenMinusTheVisibleFrame) {
  world.screen().SetSize(1080, 1920);
  phone.settings.visibleHeight = 1200;
  EXPECT_EQ(H::AndroidGetKeyboardHeight(), 720);
  EXPECT_EQ(java.LiveHandles(), 0);

  java.ClearCalls();
  java.FailMethod("getWindowVisibleDisplayFrame");
  EXPECT_THROW(H::AndroidGetKeyboardHeight(), platform::JavaError);
  EXPECT_EQ(java.LiveHandles(), 0);
  std::vector<std::string> releases;
  for (const auto& record : java.calls()) {
    if (record.kind == Kind::kRelease) releases.push_back(record.className + " " + record.member);
  }
  ASSERT_GE(releases.size(), 2u);
  EXPECT_EQ(releases[releases.size() - 2], std::string(platform::kRectClass) + " object");
  EXPECT_EQ(releases.back(), std::string(platform::kPlayerClass) + " class");

  java.ClearFailures();
  phone.settings.hasActivity = false;
  EXPECT_THROW(H::AndroidGetKeyboardHeight(), platform::JavaError);
  EXPECT_EQ(java.LiveHandles(), 0);
}

TEST_F(PlatformHelpersTest, DeviceIdClipboardKeyboardAreaAndCamera) {
  phone.settings.pseudoId = "id-42";
  java.ClearCalls();
  EXPECT_EQ(H::GetUniquePsuedoID(), "id-42");
  EXPECT_THAT(PluginCalls(),
              ElementsAre(std::string(platform::kUtilityClass) + "::GetUniquePsuedoID(<" +
                          std::string(platform::kActivityClass) + ">)"));
  EXPECT_EQ(java.LiveHandles(), 0);

  H::CopyToClipboard("line one\nline two ✓");
  EXPECT_EQ(phone.clipboard.text, "line one\nline two ✓");
  phone.keyboard.height = 301.5f;
  EXPECT_EQ(H::IOSGetKeyboardHeight(), 301.5f);

  EXPECT_EQ(H::GetMainCamera(), nullptr);
  auto* camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
  camera->SetMain(true);
  EXPECT_EQ(H::GetMainCamera(), camera);
  H::RequestStoreReview();
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PlatformHelpersTest, TextCheck) {
  struct Row {
    const char* text;
    bool expected;
  };
  const std::vector<Row> rows = {
      {"", true},    {"abc 123\t\n", false}, {"中文", false},   {"Zz9 中", false},
      {"a_b", true}, {"a-b", true},          {"a.b", true},     {"\xE9\xBE\xA6", true},
      {"😀", true},   {"\xFF\xFE", true},     {"abc\xC3", true},
  };
  for (const Row& row : rows) EXPECT_EQ(H::CheckStrSymbol(row.text), row.expected) << row.text;
}

TEST_F(PlatformHelpersTest, BytesAndTables) {
  const std::vector<std::uint8_t> ff = {0xFF};
  EXPECT_EQ(H::GetByteByIndex(ff, 0), 255);
  for (const std::int64_t bad : {std::int64_t{1}, std::int64_t{-1}}) {
    try {
      H::GetByteByIndex(ff, bad);
      ADD_FAILURE() << bad;
    } catch (const HelperError& error) {
      EXPECT_EQ(error.kind(), HelperError::Kind::kIndex);
    }
  }
  EXPECT_EQ(H::CombomByte(std::vector<std::uint8_t>{1}, std::vector<std::uint8_t>{2, 3}),
            (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_THAT(H::CombomByte({}, {}), IsEmpty());
  EXPECT_EQ(H::GetBytesLen(ff), 1);
  H::PrintBytes(std::vector<std::uint8_t>{1, 2, 255});
  H::PrintBytes({});
  EXPECT_THAT(log.Infos(), ElementsAre("1 2 255 ", ""));

  platform::HashTable table;
  table.Set("a", std::string("x"));
  table.Set("i", std::int32_t{5});
  table.Set("d", 2.5);
  EXPECT_EQ(H::GetHashTableValue(table, "a"), "x");
  EXPECT_EQ(H::GetHashTableValue(table, "absent"), std::nullopt);
  EXPECT_EQ(H::GetHashTableIntValue(table, "i"), 5);
  EXPECT_EQ(H::GetHashTableDoubleValue(table, "d"), 2.5);
  using E = HelperError::Kind;
  const std::vector<std::pair<std::function<void()>, E>> failures = {
      {[&] { H::GetHashTableValue(table, "i"); }, E::kConversion},
      {[&] { H::GetHashTableValue(table, "d"); }, E::kConversion},
      {[&] { H::GetHashTableIntValue(table, "a"); }, E::kConversion},
      {[&] { H::GetHashTableIntValue(table, "d"); }, E::kConversion},
      {[&] { H::GetHashTableIntValue(table, "absent"); }, E::kNullArgument},
      {[&] { H::GetHashTableDoubleValue(table, "i"); }, E::kConversion},
      {[&] { H::GetHashTableDoubleValue(table, "a"); }, E::kConversion},
      {[&] { H::GetHashTableDoubleValue(table, "absent"); }, E::kNullArgument},
  };
  for (std::size_t i = 0; i < failures.size(); ++i) {
    try {
      failures[i].first();
      ADD_FAILURE() << "row " << i;
    } catch (const HelperError& error) {
      EXPECT_EQ(error.kind(), failures[i].second) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace device
