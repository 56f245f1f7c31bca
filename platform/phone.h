#pragma once
// The phone around the app, as fakes behind the Java bridge: the maker's
// plug-in (Bluetooth, GPS and location permission), its utility class (the
// device pseudo-ID), the engine's player with its activity and view (the
// window's visible frame), "android.graphics.Rect", and the SDK class of
// platform/sdk_world.h. Also the clipboard with the engine's text editor and
// the on-screen keyboard's area. Main thread only.

#include <string>

#include "platform/java_bridge.h"

namespace platform {

// The system clipboard.
struct Clipboard {
  std::string text;
};

// The engine's text-editing support: content, focus, copy.
class TextEditor {
 public:
  explicit TextEditor(Clipboard& clipboard) : clipboard_(clipboard) {}
  void SetContent(std::string content) { content_ = std::move(content); }
  void Focus() { focused_ = true; }
  bool focused() const { return focused_; }
  // The whole content onto the clipboard.
  void Copy() { clipboard_.text = content_; }

 private:
  Clipboard& clipboard_;
  std::string content_;
  bool focused_ = false;
};

// The on-screen keyboard's rectangle in pixels, as the engine reports it.
struct KeyboardArea {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

enum class PermissionAnswer { kGrant, kRejectThisTime, kRejectForever };

struct PhoneSettings {
  bool supportsBle = true;
  bool gpsOpen = true;
  bool locationPermission = true;
  // What openBle answers; a yes also turns the SDK world's adapter on.
  bool openBleAnswer = true;
  PermissionAnswer locationAnswer = PermissionAnswer::kGrant;
  std::string pseudoId = "tessel-virtual-phone";
  // Without an activity, "currentActivity" reads as a Java null.
  bool hasActivity = true;
  // The window's visible display frame (a raised keyboard shortens it).
  int visibleWidth = 1080;
  int visibleHeight = 1920;
};

class Phone {
 public:
  // Declares every fake class on `java`, which must outlive the phone.
  explicit Phone(JavaBridge& java);
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

  JavaBridge& java() { return java_; }
  PhoneSettings settings;
  Clipboard clipboard;
  KeyboardArea keyboard;

 private:
  void DefinePlugin();
  void DefineUtility();
  void DefinePlayer();

  JavaBridge& java_;
  std::shared_ptr<JavaInstance> activity_;
};

}  // namespace platform
