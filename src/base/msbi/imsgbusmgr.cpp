#include "msbi/imsgbusmgr.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace MSBI {

namespace {
std::atomic<IMsgBusMGR*> gManager{nullptr};
}

void IMsgBusMGR::registerInstance(IMsgBusMGR* manager)
{
    TQX_CHECK(manager != nullptr, "msbi\\defaultconfig\\imsgbusmgr");
    IMsgBusMGR* expected = nullptr;
    TQX_CHECK(gManager.compare_exchange_strong(expected, manager), "msbi\\defaultconfig\\imsgbusmgr");
}

IMsgBusMGR* IMsgBusMGR::instance() { return gManager.load(); }

}  // namespace MSBI
