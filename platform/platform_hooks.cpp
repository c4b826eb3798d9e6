#include "platform/platform_hooks.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <csignal>

#include "navlib/hooks.h"
#include "platform/message_box.h"

namespace orvex {

void InstallPlatformHooks() {
#ifdef SIGXFSZ
    // A write past the file-size limit fails (EFBIG) and is reported by
    // whatever wrote, Qt's own settings file included, instead of ending
    // the program with the user's inputs.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QPixmapCache::setCacheLimit(kPixmapCacheKB);
    InstallPlatformReporter();
    SetEventPump([] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
}

}  // namespace orvex
