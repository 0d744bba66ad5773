/*
 * Keeps the one published creator in an atomic pointer that owns it: setInstance fills the empty
 * slot, deleteInstance empties it and destroys the object.
 */
#include "emmcmd/imodulecmdcreator.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace EMMCmd {

namespace {
std::atomic<IModuleCmdCreator*> gCreator{nullptr};
}

void IModuleCmdCreator::setInstance(IModuleCmdCreator* creator) {
    TQX_CHECK(creator != nullptr);
    IModuleCmdCreator* expected = nullptr;
    // The exchange succeeds only while the slot is null, so of two threads publishing at once only
    // one gets through.
    TQX_CHECK(gCreator.compare_exchange_strong(expected, creator));
}

IModuleCmdCreator* IModuleCmdCreator::getInstance() {
    IModuleCmdCreator* creator = gCreator.load();
    TQX_CHECK(creator != nullptr);
    return creator;
}

bool IModuleCmdCreator::hasInstance() { return gCreator.load() != nullptr; }

// The slot is emptied before the delete; a second call deletes null, which does nothing.
void IModuleCmdCreator::deleteInstance() { delete gCreator.exchange(nullptr); }

}  // namespace EMMCmd
