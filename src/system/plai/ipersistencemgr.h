#pragma once
// The persistence subsystem: the one door through which packages store and
// load their serialisable objects.
#include <cstdint>
#include <string>

#include "symi/isubsystemmgr.h"

namespace SERI {
class IComplexType;
class IComplexTypeFactory;
}  // namespace SERI

namespace PLAI {

class IReceiveDataCB;
class IStorageHandler;

class IPersistenceMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "PLA"; }

    virtual void deleteObject(const std::string& className, uint16_t objectId, IReceiveDataCB* callback) = 0;
    // Null before the subsystem is created.
    virtual IStorageHandler* getStorageHandler() = 0;
    // Reads the catalogue on the caller's thread.
    virtual bool isClassKnown(const char* className) = 0;
    // Synchronous: for callers on other threads than the persistence thread.
    virtual bool loadObjectOfClass(SERI::IComplexType& object, const char* className) = 0;
    virtual bool loadObject(SERI::IComplexType& object) = 0;
    virtual void selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                              IReceiveDataCB* callback) = 0;
    virtual void storeObject(SERI::IComplexType* object, IReceiveDataCB* callback) = 0;

    // Fatal for null or a second manager; registers it with the system manager.
    static void setInstance(IPersistenceMGR* manager);
    // The manager or null; tells the system manager the caller relates to it.
    static IPersistenceMGR* getInstance();
    static void clearInstance();
};

}  // namespace PLAI
