#include "msbi/cmsg.h"

#include "fatal/assertionfailed.h"

namespace MSBI {

CMsg::~CMsg() { TQX_CHECK(count_.load() == 0); }

void CMsg::addRef() { count_.fetch_add(1, std::memory_order_relaxed); }

void CMsg::destroy() { delete this; }

void CMsg::release() {
    const int32_t now = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    TQX_CHECK(now >= 0);
    if (now == 0) destroy();
}

}  // namespace MSBI
