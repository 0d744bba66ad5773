#pragma once
// The object store of the persistence manager as the packers' store: used
// whenever no other store is installed and the persistence manager exists.
#include "pari/iparamsetstore.h"

namespace PARI {

class CPersistenceParamSetStore : public IParamSetStore {
public:
    // Synchronous load through the persistence thread.
    bool loadObject(SERI::IComplexType& object) override;
    // Queues the store and waits for its result.
    bool storeObject(SERI::IComplexType& object) override;
};

}  // namespace PARI
