#pragma once
// The UI widgets of the scripts' screens:
// - RichText: inline icons and underlined, clickable runs (rich_text.h),
//   its markup parser (rich_text_parser.h) and image pool
//   (rich_text_resource_manager.h);
// - LinkImageText: inline images and links (link_image_text.h);
// - TextSpacing, ImageFrameAnimation, MultipleLinkButton: small effects;
// - TestRichText, RichTextTest: components to try rich text out;
// - UIWarpContent with UIWarpContentItem: the recycling list
//   (ui_warp_content.h), on a scroll surface (scroll_view_surface.h);
// - ScrollPage: the paged scroll view (scroll_page.h);
// - EventTriggerListener, ArcSlider, Destroy, destroyMe: pointer-event
//   forwarding and small controls.

#include "widgets/arc_slider.h"
#include "widgets/destroy.h"
#include "widgets/destroy_me.h"
#include "widgets/event_trigger_listener.h"
#include "widgets/image_frame_animation.h"
#include "widgets/link_image_text.h"
#include "widgets/multiple_link_button.h"
#include "widgets/rich_text.h"
#include "widgets/rich_text_parser.h"
#include "widgets/rich_text_resource_manager.h"
#include "widgets/scroll_page.h"
#include "widgets/scroll_view_surface.h"
#include "widgets/test_rich_text.h"
#include "widgets/text_spacing.h"
#include "widgets/ui_warp_content.h"
