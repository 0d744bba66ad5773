#include "umsi/cmsgumsdisablestartresult.h"

namespace UMSI {

void CMsgUMSDisableStartResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "State", state_);
    MSGI::addAttribute(context, "Id", id_);
}

}  // namespace UMSI
