#include "scripting/bindings/bindings.h"

namespace scripting {

std::span<const Binder> AllBinders() {
  static constexpr Binder kBinders[] = {BindHost, BindGlobalMethod, BindDevice, BindTwophase,
                                        BindPlatform};
  return kBinders;
}

}  // namespace scripting
