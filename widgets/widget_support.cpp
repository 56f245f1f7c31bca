#include "widgets/widget_support.h"

#include <charconv>

namespace widgets {

std::string FormatNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace widgets
