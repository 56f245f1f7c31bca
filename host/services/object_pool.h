#pragma once
// A typed pool of plain objects, filled only by Release: Get hands out the
// element released last. Main thread only, no locking.

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/util/util.h"

namespace host {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(const std::shared_ptr<T>&)>;

  // Either action may be empty.
  ObjectPool(Action actionOnGet, Action actionOnRelease)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  // The distinct elements the pool has held so far, so countActive is never
  // negative.
  int countAll() const { return static_cast<int>(held_.size()); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

  // Pops the element released last and passes it to the on-get action.
  // Throws std::out_of_range when the pool is empty: it never makes one.
  std::shared_ptr<T> Get() {
    if (m_Stack.empty()) throw std::out_of_range("ObjectPool.Get: the pool is empty");
    std::shared_ptr<T> element = std::move(m_Stack.back());
    m_Stack.pop_back();
    if (m_ActionOnGet) m_ActionOnGet(element);
    return element;
  }

  // Passes the element to the on-release action and pushes it. An element
  // already idle in the pool (anywhere in it) only logs the error line, so
  // no element is ever handed out twice.
  void Release(std::shared_ptr<T> element) {
    if (!element) return;
    for (const std::shared_ptr<T>& idle : m_Stack) {
      if (idle == element) {
        Util::LogError(
            "Internal error. Trying to destroy object that is already released to pool.");
        return;
      }
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    held_.insert(element);
    m_Stack.push_back(std::move(element));
  }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  // By identity; an element that has gone away keeps its place.
  std::set<std::weak_ptr<T>, std::owner_less<std::weak_ptr<T>>> held_;
};

}  // namespace host
