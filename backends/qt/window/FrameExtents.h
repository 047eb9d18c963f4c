// The frame that the window manager will put about a top-level window, known before the window
// is first shown, so that the window can be given its client size at once: a window that is
// resized once its frame is known shows a size jump, and the window manager remembers the size
// it first saw as the one to restore to.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace qtbackend {

// On X11, asks the window manager for the frame it will give window (creating the native window
// if need be) and waits at most waitMs for the answer, in the window's own pixels. Nothing where
// no window manager answers such a request, or not on X11.
std::optional<QMargins> ExpectedFrameMargins(QWidget& window, int waitMs);

}  // namespace qtbackend
