#include "ussi/cmsgussset.h"

#include <mutex>

#include "tcsi/cobservablebool.h"
#include "ussi/ussitrace.h"

namespace USSI {

// Nothing is sent while the last delivered value is the same.
uint32_t CMsgUSSSet::CMsgUSSSetSender::send(bool value) {
    if (getLastActivate() == value) return 0;
    return sendNew(value);
}

void CMsgUSSSet::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Activate", value_); }

MSGI::Admission CMsgUSSSet::admit() {
    static TCSI::CObservableBool* observable = nullptr;  // lives until exit
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!observable) observable = new TCSI::CObservableBool("USS Set", trace.source(), value_);
    observable->setValue(value_);
    return MSGI::Admission::Deliver;
}

}  // namespace USSI
