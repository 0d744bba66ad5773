#include "pari/cpersistenceparamsetstore.h"

#include "plai/caccesssynch.h"
#include "plai/ipersistencemgr.h"

namespace PARI {

bool CPersistenceParamSetStore::loadObject(SERI::IComplexType& object) {
    PLAI::IPersistenceMGR* manager = PLAI::IPersistenceMGR::getInstance();
    return manager != nullptr && manager->loadObject(object);
}

bool CPersistenceParamSetStore::storeObject(SERI::IComplexType& object) {
    PLAI::IPersistenceMGR* manager = PLAI::IPersistenceMGR::getInstance();
    if (manager == nullptr) return false;
    PLAI::CAccessSynch synch;
    manager->storeObject(&object, &synch);
    synch.wait();
    return synch.isSuccessful();
}

}  // namespace PARI
