// A ring round a widget while it has the keyboard. Qt's styles mark a focused
// button or field, but a page view or a scrolling text taken by Tab looks
// just as it did, so that the builder cannot see where the keys go. The ring
// is drawn over the widget's edge by a child of its own, so showing it never
// moves anything.
#pragma once

class QWidget;

namespace halvane::platform {

// The ring's width in pixels: room a widget without a frame keeps round what
// it shows, so that the ring covers none of it.
inline constexpr int kFocusRingWidth = 2;

void ShowFocusRing(QWidget* widget);

}  // namespace halvane::platform
