#pragma once
// The description of a persistent class: where its objects live, under which
// class id, which object ids are free and how its records are written.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "plai/iinstanceupdateoperator.h"
#include "seri/icomplextype.h"

namespace FSAI {
class IArchiveAccess;
}
namespace SERI {
class IComplexTypeFactory;
class IReference;
}  // namespace SERI

namespace PLA {

class IClassClass : public SERI::IComplexType {
public:
    using ObjectIdPairs = std::vector<std::pair<uint16_t, uint16_t>>;
    using ClassList = std::vector<IClassClass*>;

    ~IClassClass() override = default;

    virtual bool deleteAll() { return false; }
    virtual bool loadFromArchive(uint16_t objectId, SERI::IComplexType* object);
    virtual std::string getArchiveName() = 0;
    // The name of the described class (upper case once read). The object's own
    // class name stays getClassName.
    virtual const std::string& getTypeName() = 0;
    // 0 when no id is left.
    virtual uint16_t assignNewObjectId() { return 0; }
    virtual std::string getImportFileName() = 0;
    virtual bool patchObjectIds(const ObjectIdPairs& pairs);
    virtual bool removeObject(uint16_t objectId, bool recycle);
    // Creates the object through factory when object is null, imports it when an
    // import file is there, else reads its record.
    virtual bool loadObject(SERI::IComplexType*& object, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                            const char* fileName);
    virtual void setArchive(FSAI::IArchiveAccess*) {}
    virtual void setCompanionClass(IClassClass*) {}
    virtual bool updateAll(const MMU::CRcPtr<PLAI::IInstanceUpdateOperator>& op);
    virtual bool storeObject(SERI::IComplexType* object);
    // Whether the free object ids changed since the last call (the catalogue
    // then has to be stored again).
    virtual bool takeFreeIdsChanged() { return false; }

    void setFactory(SERI::IComplexTypeFactory* factory) { factory_ = factory; }
    SERI::IComplexTypeFactory* getFactory() const { return factory_; }
    void setCascadeStore(bool on) { cascadeStore_ = on; }
    bool getCascadeStore() const { return cascadeStore_; }

    // The published list of descriptions (the storage handler's class list).
    static void setClassList(ClassList* list);  // fatal when one is published
    static void clearClassList();
    // Case-insensitive; fatal when no list is published.
    static IClassClass* findByName(const std::string& name);
    // Case-insensitive search of a given list.
    static IClassClass* findIn(const ClassList& list, const std::string& name);
    static bool compareByName(IClassClass* a, IClassClass* b);

    // A file name or archive name that names one file of the working folder.
    static bool isSingleComponent(const std::string& name);

private:
    SERI::IComplexTypeFactory* factory_ = nullptr;
    bool cascadeStore_ = false;
};

}  // namespace PLA
