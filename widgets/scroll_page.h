#pragma once
// Makes a horizontal scroll view snap to pages: every active child of its
// content is a page, a drag released far enough left or right moves one
// page on or back, and between drags the view glides to the current page.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/event_system.h"
#include "engine/vector.h"
#include "widgets/scroll_surface.h"

namespace widgets {

class ScrollPage : public engine::Component,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::EndDragHandler {
 public:
  // (number of pages, new page index).
  using PageChanged = std::function<void(int pageCount, int pageIndex)>;

  // The scroll view; set before the start, else the object's own.
  std::shared_ptr<ScrollSurface> rect;
  // The normalised horizontal position of each page.
  std::vector<float> pages;
  int currentPageIndex = 0;
  float smooting = 4;  // the glide speed
  float targethorizontal = 0;
  bool isDrag = false;
  PageChanged OnPageChanged;
  float startime = 0;  // engine time of the start
  float delay = 0.1f;  // seconds after the start before the per-frame step works
  int needToSetPage = -1;
  float lastPosX = 0;  // screen pixels

  void OnPrevPage();
  void OnNextPage();
  void SetPage(int index);
  int GetPage() const { return currentPageIndex; }
  // The drag handlers (the pointer's screen position counts).
  void OnBeginDrag(const engine::ui::PointerEventData& event) override;
  void OnEndDrag(const engine::ui::PointerEventData& event) override;

  // Follows the active children of the content.
  void UpdatePages();
  bool started() const { return started_; }

  std::string TypeName() const override { return "ScrollPage"; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int PageCount() const { return static_cast<int>(pages.size()); }
  void ReportPage();
  void AimAtCurrentPage();

  bool started_ = false;
};

}  // namespace widgets
