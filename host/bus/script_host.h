#pragma once
// What the host needs from the script interpreter; the Lua manager
// implements it.

#include <optional>
#include <span>
#include <string_view>

#include "engine/value.h"

namespace host {

class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
  // Calls the global script function `name` ("Module.Function"). Its results
  // (possibly none at all: an empty list), or nullopt when the scripts
  // define no such function. An error inside the function is thrown.
  virtual std::optional<engine::Value::List> CallFunction(std::string_view name,
                                                          std::span<const engine::Value> args) = 0;
  // A full collection of the interpreter's heap.
  virtual void LuaGC() = 0;
};

}  // namespace host
