#pragma once
// The start-up driver: keeps the host's objects across scene loads, checks
// the resource version, unpacks the packaged files on a first run, loads the
// manifest package, starts the interpreter and the start scripts, and tells
// the scripts when all is ready. Afterwards it forwards the application's
// quit, focus and pause to the scripts and, when destroyed, stops the
// network channel and closes the interpreter. It also hands the scripts'
// two-phase solves to the worker.

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "engine/value.h"
#include "host/bus/base.h"
#include "host/worker/thread_event.h"

namespace host {

class GameManager : public Manager {
 public:
  // Files the switched-off update step downloaded.
  std::vector<std::string> downloadFiles;

  // Keep-alive marks, the version check, the unpack-or-start choice, then
  // the screen's sleep time-out and the frame rate.
  void Init();
  // A "version.txt" that differs from AppConst::Version empties the data
  // directory.
  void CheckLocalVersion();
  // A ready data directory starts at once; any other is unpacked first.
  void CheckExtractResource();
  // The manifest package, "Initialize OK!!!", then OnInitialize.
  void OnResourceInited();
  // The interpreter, the four logic scripts, the network's "Start", then
  // "OnInitOK" of the module "Game".
  void OnInitialize();

  // Whether a "version.txt" holding `text` is this build's: the whole text,
  // exactly, after a leading byte-order mark.
  static bool IsCurrentVersion(std::string_view text);
  // Whether the data directory holds everything a start needs.
  static bool IsDataReady();

  // The first-run unpacking routine: one file per frame, then
  // "version.txt", 0.1 s, and the update routine.
  engine::Routine OnExtractResource();
  // The update routine; with the update step off it goes straight on.
  engine::Routine OnUpdateResource();

  // The switched-off update step (nothing calls these).
  void BeginDownload(const std::string& url, const std::string& file);
  void OnThreadCompleted(const NotiData& data);
  bool IsDownOK(const std::string& file) const;
  void OnUpdateFailed(const std::string& file);

  // Queues a "GET_SOLUTION" job for `facelets` and returns at once; on a
  // later frame OnGetSolution passes the moves on. Anything but a text
  // answers the empty text.
  void GetSolution(engine::Value facelets);
  // Joins the reported move characters into one text and calls the script
  // function "OnSolution" of the module "Game" with it.
  void OnGetSolution(const NotiData& data);

  std::string TypeName() const override { return "GameManager"; }

  // A start-up that cannot go on: one error line, then the run ends with
  // exit status 1 (unless a stop is already on its way) through the usual
  // quit sequence.
  void StartupFailed(std::string_view reason);

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  bool scriptsStarted_ = false;  // Main.lua and Main ran
};

}  // namespace host
