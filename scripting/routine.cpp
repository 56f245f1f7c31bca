#include "scripting/routine.h"

#include <cstring>

#include "scripting/internal.h"

namespace scripting {
namespace {

using detail::Entry;
using detail::TopGuard;

// Polls an awaited value: a function's result, or its isDone / IsDone field.
int CheckDone(lua_State* L) {
  if (lua_isfunction(L, 1)) {
    lua_call(L, 0, 1);
    return 1;
  }
  lua_getfield(L, 1, "isDone");
  // If both fields are missing the result is nil, which the poll reads as not done.
  if (lua_isnil(L, -1)) lua_getfield(L, 1, "IsDone");
  return 1;
}

}  // namespace

Coroutine::Coroutine(LuaRef thread, LuaRef args)
    : thread_(std::move(thread)), args_(std::move(args)) {}

engine::Wait Coroutine::Resume() {
  if (done_) return engine::Wait::Done();
  auto core = thread_.Lock();
  Entry entry(core);
  lua_State* L = entry.L();
  TopGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, thread_.ref_);
  lua_State* co = lua_tothread(L, -1);
  int nargs = 0;
  if (!started_) {
    started_ = true;
    lua_rawgeti(L, LUA_REGISTRYINDEX, args_.ref_);
    lua_getfield(L, -1, "n");
    nargs = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    for (int k = 1; k <= nargs; ++k) lua_rawgeti(L, -k, k);
    lua_xmove(L, co, nargs);
    args_.Release();
  }
  const int status = lua_resume(co, nargs);
  if (status == LUA_YIELD) {
    engine::Wait wait = engine::Wait::NextFrame();
    const char* kind = lua_gettop(co) >= 1 ? lua_tostring(co, 1) : nullptr;
    if (kind && std::strcmp(kind, "seconds") == 0) {
      wait = engine::Wait::Seconds(lua_tonumber(co, 2));
    } else if (kind && std::strcmp(kind, "endofframe") == 0) {
      wait = engine::Wait::EndOfFrame();
    } else if (kind && std::strcmp(kind, "await") == 0) {
      lua_xmove(co, L, 1);
      auto op = std::make_shared<LuaRef>(core->MakeRef(-1));
      wait = engine::Wait::Until([op, weak = std::weak_ptr<detail::Core>(core)]() {
        auto locked = weak.lock();
        if (!locked || !locked->L) throw LuaError(std::string(kStateClosedMessage), "");
        Entry poll(locked);
        lua_State* S = poll.L();
        TopGuard top(S);
        lua_pushcfunction(S, CheckDone);
        Stack stack(*locked, S, lua_gettop(S));
        stack.PushRef(*op);
        detail::ProtectedCall(S, 1, 1);
        return static_cast<bool>(lua_toboolean(S, -1));
      });
    }
    lua_settop(co, 0);
    return wait;
  }
  done_ = true;
  thread_.Release();
  if (status == 0) return engine::Wait::Done();
  std::string message = lua_tostring(co, -1) ? lua_tostring(co, -1) : "error in routine";
  detail::PushCoroutineTraceback(L, co);
  std::string traceback = lua_tostring(L, -1);
  throw LuaError(std::move(message), std::move(traceback));
}

}  // namespace scripting
