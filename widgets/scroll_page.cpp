#include "widgets/scroll_page.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"
#include "engine/world.h"
#include "widgets/scroll_view_surface.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

// startime and delay are floats; a frame due at their sum in the engine's
// double time must not miss it by their rounding.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void ScrollPage::Start() {
  if (!rect) {
    if (auto* view = sceneObject().GetComponent<engine::ui::ScrollView>()) rect = SurfaceOf(*view);
  }
  startime = static_cast<float>(world().time());
  // The start itself marks the page request as due, so a start at engine
  // time 0 applies it too.
  started_ = true;
  UpdatePages();
  if (needToSetPage != -1) SetPage(needToSetPage);
}

void ScrollPage::UpdatePages() {
  engine::SceneObject* pageParent = rect && rect->IsAlive() ? rect->contentObject() : nullptr;
  if (pageParent == nullptr) return;
  int active = 0;
  for (const engine::Transform* child : pageParent->transform().children()) {
    if (child->sceneObject().activeSelf()) ++active;
  }
  if (active == PageCount()) return;
  if (active != 0) {
    pages.assign(static_cast<std::size_t>(active), 0.0f);
    for (int i = 1; i < active; ++i) {
      pages[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(active - 1);
    }
  }
  isDrag = false;
}

void ScrollPage::Update() {
  if (!started_ || world().time() < static_cast<double>(startime) + delay - kTimeTolerance) return;
  UpdatePages();
  if (isDrag || pages.empty() || !rect || !rect->IsAlive()) return;
  const float factor = std::min(1.0f, static_cast<float>(world().deltaTime()) * smooting);
  const float from = rect->normalizedPosition().x;
  rect->SetHorizontalNormalizedPosition(from + (targethorizontal - from) * factor);
}

void ScrollPage::ReportPage() {
  CallProtected(world(), ToString() + " OnPageChanged", OnPageChanged, PageCount(),
                currentPageIndex);
}

void ScrollPage::AimAtCurrentPage() {
  if (currentPageIndex >= 0 && currentPageIndex < PageCount()) {
    targethorizontal = pages[static_cast<std::size_t>(currentPageIndex)];
  }
}

void ScrollPage::SetPage(int index) {
  if (!started_) {
    needToSetPage = index;
    return;
  }
  if (index < 0 || index >= PageCount()) return;
  currentPageIndex = index;
  AimAtCurrentPage();
  if (rect && rect->IsAlive()) rect->SetHorizontalNormalizedPosition(targethorizontal);
  ReportPage();
}

void ScrollPage::OnPrevPage() {
  if (pages.empty()) return;
  if (currentPageIndex > 0) {
    --currentPageIndex;
    ReportPage();
  }
  AimAtCurrentPage();
}

void ScrollPage::OnNextPage() {
  if (pages.empty()) return;
  if (currentPageIndex < PageCount() - 1) {
    ++currentPageIndex;
    ReportPage();
  }
  AimAtCurrentPage();
}

void ScrollPage::OnBeginDrag(const engine::ui::PointerEventData& event) {
  isDrag = true;
  lastPosX = event.position.x;
  world().log().Info("begin posX:" + FormatNumber(lastPosX));
}

void ScrollPage::OnEndDrag(const engine::ui::PointerEventData& event) {
  if (!isDrag) return;
  isDrag = false;
  const float x = event.position.x;
  world().log().Info("end posX:" + FormatNumber(x));
  const float quarter = static_cast<float>(world().screen().width()) * 0.25f;
  const int before = currentPageIndex;
  if (x > lastPosX + quarter) {
    world().log().Info("<<<<<<<< index=" + std::to_string(currentPageIndex));
    if (!pages.empty() && currentPageIndex > 0) --currentPageIndex;
  } else if (x < lastPosX - quarter) {
    world().log().Info(">>>>>>>> index=" + std::to_string(currentPageIndex));
    if (!pages.empty() && currentPageIndex < PageCount() - 1) ++currentPageIndex;
  }
  if (currentPageIndex != before) ReportPage();
  AimAtCurrentPage();
}

void ScrollPage::OnDestroy() {
  OnPageChanged = nullptr;
  rect.reset();
}

}  // namespace widgets
