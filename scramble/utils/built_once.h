#pragma once
// A solver's process-wide tables, built on first use.

#include <mutex>

namespace Skarn::Utils {

// The one T of the process, made by T::Build() (which returns a
// std::unique_ptr<T>) the first time it is asked for; thread-safe. Never
// freed, so a solve still running on another thread at exit keeps valid
// tables.
template <class T>
const T& BuiltOnce() {
  static std::once_flag once;
  static const T* built = nullptr;
  std::call_once(once, [] { built = T::Build().release(); });
  return *built;
}

}  // namespace Skarn::Utils
