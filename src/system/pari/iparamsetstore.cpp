#include "pari/iparamsetstore.h"

#include <atomic>

#include "pari/cpersistenceparamsetstore.h"
#include "plai/ipersistencemgr.h"

namespace PARI {

namespace {
std::atomic<IParamSetStore*> gStore{nullptr};
}

void IParamSetStore::setInstance(IParamSetStore* store) { gStore.store(store); }

IParamSetStore* IParamSetStore::getInstance() {
    if (IParamSetStore* store = gStore.load()) return store;
    static CPersistenceParamSetStore persistence;
    return PLAI::IPersistenceMGR::getInstance() != nullptr ? &persistence : nullptr;
}

}  // namespace PARI
