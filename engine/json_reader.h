#pragma once
// Reading the engine's JSON documents (manifests, templates) the same way:
// a nesting limit, so that no later walk or copy of the tree can exhaust the
// stack, and integer fields that must be JSON integers within range.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects a document may have.
inline constexpr int kMaxJsonDepth = 512;

// The document in `text`; throws std::runtime_error when it is not JSON or
// nests deeper than kMaxJsonDepth.
nlohmann::json ParseJsonDocument(std::string_view text);

// The integer at `key` of `object`, nullopt when the key is absent; throws
// std::runtime_error naming the key when the value is not a JSON integer in
// the range of int (4e44, 1.9 and "1" are all refused).
std::optional<int> IntegerField(const nlohmann::json& object, std::string_view key);

}  // namespace engine
