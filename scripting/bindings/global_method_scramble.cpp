#include "scramble/scramble.h"
#include "scripting/bindings/global_method.h"

namespace scripting {

std::string GlobalMethod::GetWCAFormula3() { return Skarn::GetWCAFormula3(); }

std::string GlobalMethod::GetWCAFormula2() { return Skarn::GetWCAFormula2(); }

std::string GlobalMethod::GetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular) {
  return Skarn::GetCubeSulotionBy222ByWhite(formular);
}

std::string GlobalMethod::NewGetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular) {
  return Skarn::NewGetCubeSulotionBy222ByWhite(formular);
}

std::string GlobalMethod::GetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular) {
  return Skarn::GetCubeSulotionBy222ByYellow(formular);
}

std::string GlobalMethod::NewGetCubeSulotionBy222ByYellow(
    std::optional<std::string_view> formular) {
  return Skarn::NewGetCubeSulotionBy222ByYellow(formular);
}

}  // namespace scripting
