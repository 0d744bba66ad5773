/*
 * Offers the heap usage as an observable that reads the heap status anew at each writeTo(). It is
 * registered from construction to destruction.
 */
#include "exm/cheapobserver.h"

#include <cstdio>

#include "bti/itypedwriter.h"
#include "ossi/iosservicemgr.h"
#include "tcsi/cobservablesadmin.h"

namespace EXM {

CHeapObserver::CHeapObserver(uint32_t id) : id_(id) { TCSI::CObservablesAdmin::instance()->registerValue(this); }

CHeapObserver::~CHeapObserver() {
    if (TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getExisting()) admin->unregisterValue(this);
}

std::string CHeapObserver::formatUsage(uint32_t total, uint32_t used) {
    // Also keeps the divisor total / 100 from being zero.
    if (total < 100) return "Error Heapsize = 0";
    char text[64];
    // Dividing total first avoids overflowing used * 100 in 32 bits. A total of 1048576 with
    // 524288 used gives "512 / 1024 (50 %)".
    std::snprintf(text, sizeof text, "%d / %d (%d %%)", static_cast<int>(used >> 10), static_cast<int>(total >> 10),
                  static_cast<int>(used / (total / 100)));
    return text;
}

void CHeapObserver::writeTo(BTI::ITypedWriter& writer) {
    uint32_t total = 0;
    uint32_t used = 0;
    // Without the service both values stay 0 and the error text is written.
    if (OSSI::IOSServiceMGR* service = OSSI::IOSServiceMGR::instance()) service->getHeapStatus(total, used);
    writer << id_ << std::string("HeapUsageKB") << kTextKind << formatUsage(total, used);
}

}  // namespace EXM
