// The C modules every state opens, through their entry points, each in a
// protected call, in this order.
#include <array>

#include "scripting/internal.h"

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_bit(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace scripting {
namespace {

constexpr std::array<std::string_view, 3> kMissing = {"pb", "sproto.core", "protobuf.c"};

struct CModule {
  const char* name;
  lua_CFunction open;
};

// Every module's table goes to package.loaded under its name: LuaSocket's core
// and lua-cjson only return theirs.
constexpr CModule kModules[] = {{"lpeg", luaopen_lpeg},
                                {"bit", luaopen_bit},
                                {"socket.core", luaopen_socket_core},
                                {"cjson", luaopen_cjson},
                                {"cjson.safe", luaopen_cjson_safe}};

}  // namespace

std::span<const std::string_view> MissingCModules() { return kMissing; }

namespace detail {

void OpenBundledModules(lua_State* L) {
  TopGuard guard(L);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  const int loaded = lua_gettop(L);
  for (const CModule& module : kModules) {
    lua_pushcfunction(L, module.open);
    lua_pushstring(L, module.name);
    ProtectedCall(L, 1, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      continue;
    }
    lua_setfield(L, loaded, module.name);
  }
}

}  // namespace detail
}  // namespace scripting
