#pragma once
// Names and formats shared by the phone stand-ins, the device bridge and the
// scripts' side: Java class names, the scene object the SDK calls back, and
// the virtual cube's service, characteristics and commands.

#include <cstdint>
#include <string_view>

namespace platform {

// The scene object carrying the SDK bridge component; the SDK's callbacks
// are addressed to it.
inline constexpr std::string_view kSdkObjectName = "VeSDK";

// Java classes.
inline constexpr std::string_view kSdkClass = "com.velmora.tarsk.zenthal.VarlowSDKUtil";
inline constexpr std::string_view kPluginClass = "com.velmora.tarsk.androidplugin.MainActivity";
inline constexpr std::string_view kUtilityClass = "com.pondry.plugin.AndroidUtil";
inline constexpr std::string_view kRectClass = "android.graphics.Rect";
// The engine's own Java side: the player class with the current activity,
// the activity's field holding the player object, and their classes.
inline constexpr std::string_view kPlayerClass = "org.tessel.engine.TesselPlayer";
inline constexpr std::string_view kActivityClass = "org.tessel.engine.TesselActivity";
inline constexpr std::string_view kViewClass = "org.tessel.engine.TesselView";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";
inline constexpr std::string_view kActivityPlayerField = "player";

// Callback strings pack their fields with this separator.
inline constexpr char kFieldSeparator = ';';

// The virtual cube's state service and characteristics: "state" notifies
// the state packet, "command" takes writes.
inline constexpr std::string_view kCubeService = "7e5a0001";
inline constexpr std::string_view kCubeStateCharacteristic = "7e5a0002";
inline constexpr std::string_view kCubeCommandCharacteristic = "7e5a0003";
// First byte of a command write.
inline constexpr std::uint8_t kAskForStateCommand = 0x01;
inline constexpr std::uint8_t kResetCommand = 0x02;

}  // namespace platform
