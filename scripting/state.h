#pragma once
// The Lua 5.1 state wrapper: owns one interpreter state and everything bound
// to it. Every entry into Lua is a protected call with a traceback handler;
// a failure throws LuaError and leaves the stack as it was. After Close (or
// destruction) every operation, and every LuaRef made from the state, throws
// LuaError(kStateClosedMessage).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "scripting/binding.h"
#include "scripting/errors.h"
#include "scripting/stack.h"

namespace scripting {

class Coroutine;

// The engine's three levels; a state without a logger writes to the console.
using LogLevel = engine::LogLevel;
using Logger = std::function<void(LogLevel, const std::string&)>;

// The binding layer's script-file loader. One instance at a time is the
// process-wide loader through which DoFile and `require` read scripts.
class FileLoader {
 public:
  virtual ~FileLoader();
  // The bytes of a script by its name as scripts give it ("Logic/Network"),
  // or nullopt when there is no such script.
  virtual std::optional<std::vector<uint8_t>> ReadFile(const std::string& fileName) = 0;
};
// Makes `loader` the process-wide loader (nullptr clears it).
void SetProcessLoader(FileLoader* loader);
FileLoader* ProcessLoader();

// Names of the C modules that this build cannot open (no Debian package).
std::span<const std::string_view> MissingCModules();

class State {
 public:
  // A fresh state with the standard libraries open. `logger` receives the
  // layer's own lines (lookup misses, looper failures); default: stderr.
  explicit State(Logger logger = {});
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  bool IsOpen() const;
  void Close();  // idempotent

  // Opens the bundled C modules (lpeg, bit, socket.core stored in
  // package.loaded, cjson and cjson.safe) with protected calls, then sets the
  // stack top to 0.
  void OpenCModules();
  void AddSearchPath(std::string_view folder);
  // Package mode: `require` finds preloaded modules and scripts read through
  // the process-wide loader ("Logic.Network" reads "Logic/Network"), never
  // loose files.
  void Start();

  void Register(const ClassDef& classDef);
  void Bind(std::span<const Binder> binders);
  bool HasClass(std::string_view fullName) const;

  // Runs a chunk; results are dropped.
  void DoString(std::string_view code, std::string_view chunkName = "=chunk");
  // Runs a script read through the process-wide loader; the name is passed
  // unchanged. A missing script is a LuaError.
  void DoFile(std::string_view fileName);

  // The function at a dotted global name ("Game.OnInitOK"), looked up anew on
  // every call; a miss logs one line and gives nullopt.
  std::optional<LuaRef> GetFunction(std::string_view dottedName);
  // A global value by dotted name (any kind), nullopt when nil.
  std::optional<LuaRef> GetGlobal(std::string_view dottedName);
  // Evaluates one expression ("return" is prepended) and keeps the first result.
  LuaRef Evaluate(std::string_view expression);

  void CollectGarbage();
  int StackTop() const;
  void SetTop(int top);

  // Routine support: how Tessel.Routine.Start starts and stops routines.
  // Set by the owner of the routines (the Lua host's component).
  struct RoutineDriver {
    // Runs the coroutine's first step inside the call; returns an id.
    std::function<uint64_t(std::shared_ptr<Coroutine> coroutine)> start;
    std::function<void(uint64_t id)> stop;
  };
  void SetRoutineDriver(RoutineDriver driver);

  // The script looper's events. Handlers come from Tessel.Looper.Add(event,
  // f), event "Frame", "LateFrame" or "FixedStep"; they get the delta time.
  enum class LoopEvent { kFrame, kLateFrame, kFixedStep };
  // One protected call per handler, in order of addition; a failing handler
  // logs one error line and the others still run. Handlers added while firing
  // first fire on the next event.
  void FireLoopEvent(LoopEvent event, double deltaTime);
  size_t LoopHandlerCount() const;

  // From now on, every kInterruptCheckInterval instructions of any script
  // (coroutines made later included) ask `interrupted`; a true answer raises
  // the script error kInterruptedMessage, so a script stuck in a loop ends
  // and the call that ran it returns. Main thread only, like every call.
  static constexpr int kInterruptCheckInterval = 10000;
  void SetInterruptCheck(std::function<bool()> interrupted);

  void Log(LogLevel level, const std::string& text) const;
  lua_State* raw() const;
  detail::Core& core() const { return *core_; }

 private:
  std::shared_ptr<detail::Core> core_;
};

}  // namespace scripting
