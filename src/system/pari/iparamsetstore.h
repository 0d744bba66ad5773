#pragma once
// What the packers need of the object store: loading and storing a
// serialisable object in the record of its class name and object id. Both
// block the caller until the store's thread has read or written the object.
// Without an installed store the persistence manager's object store serves;
// without either, loads and stores fail.
namespace SERI {
class IComplexType;
}

namespace PARI {

class IParamSetStore {
public:
    virtual ~IParamSetStore() = default;
    // True when the object was read from its record.
    virtual bool loadObject(SERI::IComplexType& object) = 0;
    // True when the object was written into its record.
    virtual bool storeObject(SERI::IComplexType& object) = 0;

    // Null removes the store; not owned.
    static void setInstance(IParamSetStore* store);
    // The installed store, else the persistence manager's, else null.
    static IParamSetStore* getInstance();
};

}  // namespace PARI
