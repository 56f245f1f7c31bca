#pragma once
// Shared by the underline and icon markup: "key=value" parameters.

#include "engine/ui/unicode.h"

namespace widgets {

const engine::ui::Regex& ParameterRegex();

// Applies every "key=value" of `parameters` (keys of word characters,
// values up to the next blank) in order.
template <class Apply>
void ForEachParameter(std::u16string_view parameters, Apply&& apply, engine::Log* log) {
  for (const engine::ui::RegexMatch& match : ParameterRegex().FindAll(parameters, log)) {
    apply(match.Group(parameters, 1), match.Group(parameters, 2));
  }
}

}  // namespace widgets
