#include "pari/refcount.h"

#include "ossi/iosservicemgr.h"

namespace PARI {

uint32_t countUp(std::atomic<uint32_t>& count) { return OSSI::IOSServiceMGR::incrementCount16(count); }

uint32_t countDown(std::atomic<uint32_t>& count) { return OSSI::IOSServiceMGR::decrementCount16(count); }

}  // namespace PARI
