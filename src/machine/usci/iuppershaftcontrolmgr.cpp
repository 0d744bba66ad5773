#include "usci/iuppershaftcontrolmgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace USCI {

namespace {
std::atomic<IUpperShaftControlMGR*> instance{nullptr};
}  // namespace

IUpperShaftControlMGR* IUpperShaftControlMGR::getInstance() { return instance.load(); }

void IUpperShaftControlMGR::setInstance(IUpperShaftControlMGR* manager) {
    TQX_CHECK(manager != nullptr);
    IUpperShaftControlMGR* expected = nullptr;
    TQX_CHECK(instance.compare_exchange_strong(expected, manager));
}

}  // namespace USCI
