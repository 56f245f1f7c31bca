#include "scripting/bindings/bindings.h"

namespace scripting {

std::span<const Binder> AllBinders() {
  static constexpr Binder kBinders[] = {BindHost,    BindHostServices, BindGlobalMethod,
                                        BindDevice,  BindTwophase,     BindPlatform,
                                        BindWidgets, BindWidgetLists};
  return kBinders;
}

}  // namespace scripting
