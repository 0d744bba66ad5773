#include "symi/isystemmgr.h"

#include "fatal/assertionfailed.h"

namespace SYMI {

namespace {
std::atomic<ISystemMGR*> gInstance{nullptr};
}

ISystemMGR* ISystemMGR::instance() {
    ISystemMGR* manager = gInstance.load();
    TQX_CHECK(manager != nullptr);
    return manager;
}

ISystemMGR* ISystemMGR::findInstance() { return gInstance.load(); }

void ISystemMGR::publish(ISystemMGR* manager) { gInstance.store(manager); }

void ISystemMGR::withdraw(ISystemMGR* manager) {
    ISystemMGR* expected = manager;
    gInstance.compare_exchange_strong(expected, nullptr);
}

}  // namespace SYMI
