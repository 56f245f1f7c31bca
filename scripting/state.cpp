#include "scripting/state.h"

#include <atomic>
#include <cstdio>

#include "scripting/internal.h"

namespace scripting {
namespace {

std::atomic<FileLoader*> g_processLoader{nullptr};

using detail::Entry;
using detail::TopGuard;

void DefaultLogger(LogLevel level, const std::string& text) { engine::WriteToConsole(level, text); }

// ---- traceback (plain C style: runs inside Lua, no C++ objects) ----

// A traceback keeps this many frames; one frame's line is cut at this size.
constexpr int kTracebackDepth = 22;
constexpr std::size_t kTracebackLineBytes = 512;

void PushTraceback(lua_State* L, lua_State* of, int level) {
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  luaL_addstring(&b, "stack traceback:");
  lua_Debug ar;
  for (int depth = 0; lua_getstack(of, level, &ar) && depth < kTracebackDepth; ++level, ++depth) {
    lua_getinfo(of, "Snl", &ar);
    char line[kTracebackLineBytes];
    const char* what = ar.name ? ar.name : (*ar.what == 'm' ? "main chunk" : "?");
    snprintf(line, sizeof line, "\n\t%s:%d: in %s%s%s", ar.short_src, ar.currentline,
             ar.name ? "function '" : "", what, ar.name ? "'" : "");
    luaL_addstring(&b, line);
  }
  luaL_pushresult(&b);
}

void PushErrorText(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TSTRING || lua_type(L, idx) == LUA_TNUMBER) {
    lua_pushvalue(L, idx);
    lua_tostring(L, -1);
  } else {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, idx));
  }
}

// The handler of every protected call: {message, traceback}.
int MessageHandler(lua_State* L) {
  lua_createtable(L, 2, 0);
  PushErrorText(L, 1);
  lua_rawseti(L, -2, 1);
  // The handler runs before the stack unwinds, so the failing frames are still there. Level 0 is
  // the handler itself, hence 1.
  PushTraceback(L, L, 1);
  lua_rawseti(L, -2, 2);
  return 1;
}

}  // namespace

namespace detail {

Entry::Entry(std::shared_ptr<Core> core) : core_(std::move(core)), L_(core_->L) {
  if (!L_) throw LuaError(std::string(kStateClosedMessage), "");
  ++core_->depth;
}

Entry::~Entry() {
  // The outermost Entry carries out a close that was put off because Lua frames were still
  // running; closing under them would free the stack they use.
  if (--core_->depth == 0 && core_->closing) {
    lua_close(core_->closing);
    core_->closing = nullptr;
  }
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
  const int fn = lua_gettop(L) - nargs;
  // The chunk's name, kept where a memory error needs no room for it.
  lua_Debug called{};
  std::snprintf(called.short_src, sizeof called.short_src, "?");
  if (lua_isfunction(L, fn)) {
    lua_pushvalue(L, fn);
    lua_getinfo(L, ">S", &called);
  }
  lua_pushcfunction(L, MessageHandler);
  lua_insert(L, fn);
  const int status = lua_pcall(L, nargs, nresults, fn);
  if (status == 0) {
    lua_remove(L, fn);
    return;
  }
  if (status == LUA_ERRMEM) {
    // The handler did not run. What the failed call built is garbage now: a
    // full collection gives the report the room it needs.
    lua_settop(L, fn - 1);
    lua_gc(L, LUA_GCCOLLECT, 0);
    throw LuaError(std::string(kNotEnoughMemoryMessage) + " in " + called.short_src, "");
  }
  std::string message, traceback;
  if (lua_istable(L, -1)) {
    lua_rawgeti(L, -1, 1);
    if (const char* m = lua_tostring(L, -1)) message = m;
    lua_rawgeti(L, -2, 2);
    if (const char* t = lua_tostring(L, -1)) traceback = t;
  } else if (const char* m = lua_tostring(L, -1)) {
    message = m;  // an error in the handler itself
  }
  lua_settop(L, fn - 1);
  throw LuaError(std::move(message), std::move(traceback));
}

std::string Traceback(lua_State* L, int level) {
  PushTraceback(L, L, level);
  std::string text = lua_tostring(L, -1);
  lua_pop(L, 1);
  return text;
}

void PushCoroutineTraceback(lua_State* L, lua_State* co) { PushTraceback(L, co, 0); }

const ClassInfo* Core::FindClass(std::string_view fullName) const {
  auto it = classes.find(std::string(fullName));
  return it == classes.end() ? nullptr : it->second.get();
}

const ClassInfo& Core::RequireClass(std::string_view fullName) const {
  const ClassInfo* cls = FindClass(fullName);
  if (!cls) throw std::logic_error("class not registered: " + std::string(fullName));
  return *cls;
}

LuaRef Core::MakeRef(int index) {
  // A script may have closed the state during this call: L is already absent.
  if (!L) throw LuaError(std::string(kStateClosedMessage), "");
  // luaL_ref pops what it stores, so a copy keeps the caller's value in place. For nil it returns
  // LUA_REFNIL, -1, which a LuaRef treats as unset.
  lua_pushvalue(L, index);
  return LuaRef(weak, luaL_ref(L, LUA_REGISTRYINDEX));
}

}  // namespace detail

// ---- LuaRef ----

LuaRef::LuaRef(LuaRef&& other) noexcept : core_(std::move(other.core_)), ref_(other.ref_) {
  other.ref_ = -1;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
  if (this != &other) {
    Release();
    core_ = std::move(other.core_);
    ref_ = other.ref_;
    other.ref_ = -1;
  }
  return *this;
}

LuaRef::~LuaRef() { Release(); }

void LuaRef::Release() noexcept {
  if (ref_ < 0) return;
  // After Close, L is null and the registry goes away with the state, so there is no slot to free.
  // Setting ref_ to -1 makes a second Release do nothing.
  if (auto core = core_.lock(); core && core->L) luaL_unref(core->L, LUA_REGISTRYINDEX, ref_);
  ref_ = -1;
  core_.reset();
}

std::shared_ptr<detail::Core> LuaRef::Lock() const {
  auto core = core_.lock();
  if (!core || !core->L || ref_ < 0) throw LuaError(std::string(kStateClosedMessage), "");
  return core;
}

bool LuaRef::IsFunction() const {
  if (ref_ < 0) return false;
  auto core = Lock();
  lua_rawgeti(core->L, LUA_REGISTRYINDEX, ref_);
  const bool result = lua_isfunction(core->L, -1);
  lua_pop(core->L, 1);
  return result;
}

void LuaRef::Call(const std::function<void(Stack&)>& pushArgs,
                  const std::function<void(Stack&)>& readResults) const {
  auto core = Lock();
  Entry entry(core);
  lua_State* L = entry.L();
  detail::ReserveStack(L, 2);  // the function and the message handler
  TopGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  if (pushArgs) {
    Stack args(*core, L, lua_gettop(L));
    pushArgs(args);
  }
  detail::ProtectedCall(L, lua_gettop(L) - guard.top - 1, LUA_MULTRET);
  if (readResults) {
    Stack results(*core, L, guard.top);
    readResults(results);
  }
}

// ---- loader ----

FileLoader::~FileLoader() {
  FileLoader* self = this;
  // Clears the registration only if it still names this loader; one set since by SetProcessLoader
  // stays.
  g_processLoader.compare_exchange_strong(self, nullptr);
}
void SetProcessLoader(FileLoader* loader) { g_processLoader.store(loader); }
FileLoader* ProcessLoader() { return g_processLoader.load(); }

// ---- State ----

State::State(Logger logger) : core_(std::make_shared<detail::Core>()) {
  core_->weak = core_;
  core_->owner = this;
  core_->logger = logger ? std::move(logger) : Logger(DefaultLogger);
  core_->L = luaL_newstate();
  if (!core_->L) throw std::bad_alloc();
  lua_State* L = core_->L;
  // luaL_openlibs can raise an error, for example when memory runs out, and outside a protected
  // call that would end the process through Lua's panic handling.
  lua_pushcfunction(L, [](lua_State* s) -> int {
    luaL_openlibs(s);
    return 0;
  });
  detail::ProtectedCall(L, 0, 0);
  lua_newtable(L);  // the identity cache: weak values
  lua_createtable(L, 0, 1);
  // Weak values let a userdata be collected although the cache lists it; strong ones would keep
  // each cached object's userdata until the state closes.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  core_->objectCache = luaL_ref(L, LUA_REGISTRYINDEX);
  detail::RegisterCoreClasses(*this);
}

State::~State() {
  Close();
  core_->owner = nullptr;
}

bool State::IsOpen() const { return core_->L != nullptr; }

void State::Close() {
  if (!core_->L) return;
  // Handlers and routines go while L is still set, so their references can free their registry
  // slots. The routines move to a local first, so destructors that look at core_->routines find it
  // empty.
  core_->loopHandlers.clear();
  auto routines = std::move(core_->routines);  // its captures may hold references
  core_->routines = {};
  routines = {};
  if (core_->depth > 0) {
    core_->closing = core_->L;
  } else {
    lua_close(core_->L);
  }
  core_->L = nullptr;
}

lua_State* State::raw() const {
  if (!core_->L) throw LuaError(std::string(kStateClosedMessage), "");
  return core_->L;
}

void State::Log(LogLevel level, const std::string& text) const { core_->logger(level, text); }

void State::OpenCModules() {
  detail::OpenBundledModules(raw());
  lua_settop(raw(), 0);
  std::string names;
  for (std::string_view name : MissingCModules())
    names += (names.empty() ? "" : ", ") + std::string(name);
  Log(LogLevel::kInformation, "Lua modules not in this build: " + names);
}

void State::AddSearchPath(std::string_view folder) {
  lua_State* L = raw();
  TopGuard guard(L);
  // Raw access only: this runs outside any protected call.
  lua_pushliteral(L, "package");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, -1)) return;
  lua_pushliteral(L, "path");
  lua_rawget(L, -2);
  // The folder is put in front and so searched first: "scripts" before "./?.lua" gives
  // "scripts/?.lua;./?.lua". At the final lua_rawset the package table is at -4, under the old
  // path, the key and the new value.
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += "?.lua;";
  if (const char* old = lua_tostring(L, -1)) path += old;
  lua_pushliteral(L, "path");
  lua_pushlstring(L, path.data(), path.size());
  lua_rawset(L, -4);
}

void State::Start() { detail::InstallSearcher(*core_); }

void State::DoString(std::string_view code, std::string_view chunkName) {
  Entry entry(core_);
  lua_State* L = entry.L();
  TopGuard guard(L);
  const std::string name(chunkName);
  if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != 0) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed";
    throw LuaError(std::move(message), "");
  }
  detail::ProtectedCall(L, 0, 0);
}

void State::DoFile(std::string_view fileName) {
  raw();
  FileLoader* loader = ProcessLoader();
  const std::string name(fileName);
  auto bytes = loader ? loader->ReadFile(name) : std::nullopt;
  if (!bytes) throw LuaError("cannot open " + name, "");
  DoString(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
           "@" + name);
}

std::optional<LuaRef> State::GetGlobal(std::string_view dottedName) {
  lua_State* L = raw();
  TopGuard guard(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  size_t start = 0;
  while (true) {
    // For "a.b" the first pass reads "a" and moves start to 2; the second finds no dot, so part
    // runs to the end as "b". Raw lookups ignore __index, and a step through a non-table gives
    // nullopt.
    const size_t dot = dottedName.find('.', start);
    const std::string_view part = dottedName.substr(start, dot - start);
    if (!lua_istable(L, -1)) return std::nullopt;
    lua_pushlstring(L, part.data(), part.size());
    lua_rawget(L, -2);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (lua_isnil(L, -1)) return std::nullopt;
  return core_->MakeRef(-1);
}

std::optional<LuaRef> State::GetFunction(std::string_view dottedName) {
  auto value = GetGlobal(dottedName);
  if (value && value->IsFunction()) return value;
  Log(LogLevel::kWarning, "Lua function not found: " + std::string(dottedName));
  return std::nullopt;
}

LuaRef State::Evaluate(std::string_view expression) {
  std::shared_ptr<detail::Core> core = core_;  // the chunk may close this state
  Entry entry(core);
  lua_State* L = entry.L();
  TopGuard guard(L);
  const std::string code = "return " + std::string(expression);
  if (luaL_loadbuffer(L, code.data(), code.size(), "=expression") != 0) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed";
    throw LuaError(std::move(message), "");
  }
  // One result is asked for: "1, 2" gives 1, and nil gives an unset LuaRef. If the chunk closed
  // the state, MakeRef throws.
  detail::ProtectedCall(L, 0, 1);
  return core->MakeRef(-1);
}

void State::CollectGarbage() {
  // A full cycle runs finalizers (script __gc handlers), so it is an entry too.
  std::shared_ptr<detail::Core> core = core_;
  Entry entry(core);
  lua_State* L = entry.L();
  TopGuard guard(L);
  lua_pushcfunction(L, [](lua_State* s) -> int {
    lua_gc(s, LUA_GCCOLLECT, 0);
    return 0;
  });
  detail::ProtectedCall(L, 0, 0);
}
int State::StackTop() const { return lua_gettop(raw()); }
void State::SetTop(int top) { lua_settop(raw(), top); }
void State::SetRoutineDriver(RoutineDriver driver) { core_->routines = std::move(driver); }

namespace {

const char kCoreKey = 0;  // the registry maps its address to the state's Core

void InterruptHook(lua_State* L, lua_Debug* /*ar*/) {
  lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const auto* core = static_cast<const detail::Core*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (core != nullptr && core->interrupted && core->interrupted()) {
    lua_pushlstring(L, kInterruptedMessage.data(), kInterruptedMessage.size());
    lua_error(L);
  }
}

}  // namespace

void State::SetInterruptCheck(std::function<bool()> interrupted) {
  lua_State* L = raw();
  core_->interrupted = std::move(interrupted);
  lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
  lua_pushlightuserdata(L, core_.get());
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_sethook(L, InterruptHook, LUA_MASKCOUNT, kInterruptCheckInterval);
}
bool State::HasClass(std::string_view fullName) const { return core_->FindClass(fullName); }

void State::Bind(std::span<const Binder> binders) {
  for (Binder binder : binders) binder(*this);
}

size_t State::LoopHandlerCount() const { return core_->loopHandlers.size(); }

void State::FireLoopEvent(LoopEvent event, double deltaTime) {
  // A handler may close (or destroy) this state: only the core is used after a call.
  std::shared_ptr<detail::Core> core = core_;
  Entry entry(core);
  std::vector<uint64_t> ids;
  for (const auto& [id, handler] : core->loopHandlers)
    if (handler.event == static_cast<int>(event)) ids.push_back(id);
  for (uint64_t id : ids) {
    if (!core->L) return;
    auto it = core->loopHandlers.find(id);
    if (it == core->loopHandlers.end()) continue;  // removed by an earlier handler
    try {
      it->second.function.Call([deltaTime](Stack& s) { s.PushNumber(deltaTime); });
    } catch (const LuaError& e) {
      core->logger(LogLevel::kError,
                   "Looper handler failed: " + e.message() + "\n" + e.traceback());
    }
  }
}

}  // namespace scripting
