#include "exmi/iexmmgr.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace EXMI {

namespace {
std::atomic<IExmMGR*> gManager{nullptr};
}

void IExmMGR::registerInstance(IExmMGR* manager)
{
    TQX_CHECK(manager != nullptr, "exmi\\defaultconfig\\iexmmgr");
    IExmMGR* expected = nullptr;
    TQX_CHECK(gManager.compare_exchange_strong(expected, manager), "exmi\\defaultconfig\\iexmmgr");
}

IExmMGR* IExmMGR::instance() { return gManager.load(); }

}  // namespace EXMI
