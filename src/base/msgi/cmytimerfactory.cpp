#include "msgi/cmytimerfactory.h"

#include "framework/exf.h"
#include "framework/omosfactory.h"
#include "msgi/ctimercbmgr.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

CMyTimerFactory::CMyTimerFactory() { EXF::setTickTimerFactory(this); }

CMyTimerFactory& CMyTimerFactory::instance() {
    static CMyTimerFactory* factory = new CMyTimerFactory;  // lives until exit
    return *factory;
}

OMOSTimer* CMyTimerFactory::createRealTimeTimer(int32_t tickMs, OMTickCallback callback, void* parameter) {
    CTimerCBMgr::instance().setTickPeriod(static_cast<uint16_t>(tickMs));
    callback_ = callback;
    parameter_ = parameter;
    // The periodic timer reports no thread of its own: its priority stays as the tick source sets it.
    return OMOSFactory::instance()->createTickTimer(tickMs, &CMyTimerFactory::onTick, this);
}

OMOSTimer* CMyTimerFactory::createSimulatedTimer(OMTickCallback, void*) {
    TQX_CHECK(false);
    return nullptr;
}

void CMyTimerFactory::onTick(void* parameter) {
    auto* factory = static_cast<CMyTimerFactory*>(parameter);
    if (factory->callback_ != nullptr) factory->callback_(factory->parameter_);
    CTimerCBMgr::instance().tick();
}

namespace {
// Installed before the program's entry runs.
[[maybe_unused]] CMyTimerFactory& gInstalled = CMyTimerFactory::instance();
}  // namespace

}  // namespace MSGI
