#include "pari/iparamsetstore.h"

#include <atomic>

namespace PARI {

namespace {
std::atomic<IParamSetStore*> gStore{nullptr};
}

void IParamSetStore::setInstance(IParamSetStore* store) { gStore.store(store); }

IParamSetStore* IParamSetStore::getInstance() { return gStore.load(); }

}  // namespace PARI
