#pragma once
// Plain 2- and 3-component vectors for placement (positions, rotations as
// Euler angles in degrees, scales, rectangle offsets).

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;
  static constexpr Vector2 Zero() { return {}; }
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace engine
