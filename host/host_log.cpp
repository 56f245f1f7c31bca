#include "host/host_log.h"

#include <iostream>

namespace host::detail {

void LogInfo(std::string_view text) { std::clog << text << '\n'; }
void LogWarning(std::string_view text) { std::clog << text << '\n'; }
void LogError(std::string_view text) { std::clog << text << '\n'; }

}  // namespace host::detail
