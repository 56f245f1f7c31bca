#pragma once
// The host's route into the engine's log.

#include <string_view>

namespace host::detail {

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace host::detail
