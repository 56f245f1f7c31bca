#pragma once
// A class with one instance, made on first use:
//
//   class IconPool : public base::LazySingleton<IconPool> {
//     friend class base::LazySingleton<IconPool>;  // when the constructor is private
//     IconPool() = default;
//   };
//   IconPool::Instance().Take();
//
// The first call of Instance constructs the T (with its no-argument
// constructor) exactly once, even when several threads make it at once;
// later calls return the same object. The instance is never destroyed: it
// outlives every static whose destructor might still use it, and a process
// exits without running T's destructor. T itself decides whether its own
// members need locking.

namespace base {

template <class T>
class LazySingleton {
 public:
  static T& Instance() {
    // A function-local static is initialised once, thread-safely; leaking
    // the object on purpose keeps it usable during static destruction.
    static T* const instance = new T();
    return *instance;
  }

  LazySingleton(const LazySingleton&) = delete;
  LazySingleton& operator=(const LazySingleton&) = delete;

 protected:
  LazySingleton() = default;
  ~LazySingleton() = default;
};

}  // namespace base
