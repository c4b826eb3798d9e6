// Links the library's hooks (navlib/hooks.h) to this platform at start-up:
// its messages become message boxes (ShowMessage) and its event pump lets
// Qt handle pending events (timers, repaints) during a pause. A file-size
// limit (SIGXFSZ) is ignored for the whole process from then on: every
// write past it fails with its own error instead of ending the program. It
// also bounds the one cache of the process that grows with use.
#pragma once

namespace orvex {

// Qt's pixmap cache: the pictures the style draws for buttons, headers and
// frames at each size and state met, and the icons at each size shown,
// kept for reuse. It fills as the navigator meets new sizes and states
// (Qt's own bound is 10 MB); at this bound (kilobytes) the program's memory
// levels off within minutes of use, and a picture pushed out is only drawn
// again.
inline constexpr int kPixmapCacheKB = 2048;

// Installs the platform reporter and the Qt event pump, and bounds the
// pixmap cache at kPixmapCacheKB. The clock hook keeps its default (the
// system clock).
void InstallPlatformHooks();

}  // namespace orvex
