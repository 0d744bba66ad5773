#include "ussi/cmsgussstate.h"

#include <mutex>

#include "tcsi/cobservablebool.h"
#include "ussi/ussitrace.h"

namespace USSI {

// Every value is sent, also an unchanged one.
uint32_t CMsgUSSState::CMsgUSSStateSender::send(bool value) { return sendNew(value); }

void CMsgUSSState::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Active", value_); }

MSGI::Admission CMsgUSSState::admit() {
    static TCSI::CObservableBool* observable = nullptr;  // lives until exit
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!observable) observable = new TCSI::CObservableBool("USS State", trace.source(), value_);
    observable->setValue(value_);
    return MSGI::Admission::Deliver;
}

}  // namespace USSI
