#include "platform/platform_hooks.h"

#include <QCoreApplication>
#include <QPixmapCache>

#include "navlib/hooks.h"
#include "platform/message_box.h"

namespace orvex {

void InstallPlatformHooks() {
    QPixmapCache::setCacheLimit(kPixmapCacheKB);
    InstallPlatformReporter();
    SetEventPump([] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
}

}  // namespace orvex
