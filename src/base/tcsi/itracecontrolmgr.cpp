#include "tcsi/itracecontrolmgr.h"

#include <atomic>

namespace TCSI {

namespace {
std::atomic<ITraceControlMgr*> gManager{nullptr};
}  // namespace

void ITraceControlMgr::setInstance(ITraceControlMgr* manager) { gManager.store(manager); }

ITraceControlMgr* ITraceControlMgr::getInstance() { return gManager.load(); }

}  // namespace TCSI
