#pragma once
// The object store as other packages see it. The asynchronous requests answer
// through their callback on the persistence thread; the synchronous ones are
// for callers on other threads and block until the answer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "plai/iinstanceupdateoperator.h"

namespace SERI {
class IComplexType;
class IComplexTypeFactory;
}  // namespace SERI

namespace PLAI {

class IReceiveDataCB;

class IStorageHandler {
public:
    using ObjectIdPairs = std::vector<std::pair<uint16_t, uint16_t>>;
    using UpdateOperatorPtr = MMU::CRcPtr<IInstanceUpdateOperator>;

    virtual ~IStorageHandler() = default;
    virtual void deleteAllOfClass(const char* className, IReceiveDataCB* callback) = 0;
    virtual void deleteObject(const std::string& className, uint16_t objectId, IReceiveDataCB* callback) = 0;
    virtual bool isClassKnown(const char* className) = 0;
    virtual bool loadObject(SERI::IComplexType& object, const char* className) = 0;
    virtual bool loadObject(SERI::IComplexType& object) = 0;
    virtual void patchObjectIds(const std::string& className, const ObjectIdPairs& pairs, IReceiveDataCB* callback) = 0;
    virtual void registerCreator(const std::string& className, SERI::IComplexTypeFactory* factory) = 0;
    virtual void selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                              IReceiveDataCB* callback) = 0;
    virtual void shutDown() = 0;
    virtual void storeObjectOfClass(SERI::IComplexType* object, IReceiveDataCB* callback, const char* className) = 0;
    virtual void storeObject(SERI::IComplexType* object, IReceiveDataCB* callback) = 0;
    virtual void updateAllOfClass(const char* className, const UpdateOperatorPtr& op, IReceiveDataCB* callback) = 0;
    virtual void xchangeObject(SERI::IComplexType* object, IReceiveDataCB* callback, const char* className) = 0;
};

}  // namespace PLAI
