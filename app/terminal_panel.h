#pragma once
// The start panel on a terminal: after every frame, when what the panel's
// widgets show has changed, one line on stdout with the count text, the
// slider as a bar, the file-name text and, when set, the speed text.

#include <iosfwd>
#include <string>

#include "engine/component.h"

namespace app {

class TerminalPanel : public engine::Component {
 public:
  static constexpr int kBarWidth = 20;

  // Writes to `out` (std::cout by default); it must outlive the component.
  void SetOutput(std::ostream& out) { out_ = &out; }
  // The line for the panel's current state; empty while it shows nothing.
  std::string Line() const;
  std::string TypeName() const override { return "TerminalPanel"; }

 protected:
  void LateUpdate() override;

 private:
  std::ostream* out_ = nullptr;
  std::string last_;
};

// "[#####...............]" for a value in [0, 1].
std::string Bar(float value, int width);

}  // namespace app
