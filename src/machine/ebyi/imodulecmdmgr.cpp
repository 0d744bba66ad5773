/*
 * Publishes one module command manager through an atomic pointer and deletes it on request.
 */
#include "ebyi/imodulecmdmgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace EBYI {

namespace {
std::atomic<IModuleCmdMgr*> gModuleCmdMgr{nullptr};
}

void IModuleCmdMgr::setInstance(IModuleCmdMgr* manager) {
    TQX_CHECK(manager != nullptr);
    IModuleCmdMgr* expected = nullptr;
    TQX_CHECK(gModuleCmdMgr.compare_exchange_strong(expected, manager));
}

IModuleCmdMgr* IModuleCmdMgr::getInstance() { return gModuleCmdMgr.load(); }

// The pointer is emptied before the delete, so getInstance already answers null while the
// destructor runs; without a manager this does nothing.
void IModuleCmdMgr::deleteInstance() { delete gModuleCmdMgr.exchange(nullptr); }

}  // namespace EBYI
