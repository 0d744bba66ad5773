/*
 * Keeps the store, the ZIP handler and the storage devices alive between the subsystem's phases,
 * and records in three flags how far the start has come. The request methods reach the store
 * through handler(), which requires doCreateSubSystem to have run.
 */
#pragma once
// The persistence subsystem manager: owns the ZIP file handler and the object
// store, and forwards every persistence request to the store.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plai/ipersistencemgr.h"

namespace SDDI {
class ILogicDeviceProvider;
}

namespace PLA {

class CStorageHandler;
class CZIPFileHandler;

class CPersistenceMGR : public PLAI::IPersistenceMGR {
public:
    CPersistenceMGR();
    ~CPersistenceMGR() override;

    uint32_t getDefaultStackSize() const override { return 9192; }
    uint32_t getDefaultPriority() const override { return 20; }

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override {}

    void deleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) override;
    PLAI::IStorageHandler* getStorageHandler() override;
    bool isClassKnown(const char* className) override;
    bool loadObjectOfClass(SERI::IComplexType& object, const char* className) override;
    bool loadObject(SERI::IComplexType& object) override;
    void selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                      PLAI::IReceiveDataCB* callback) override;
    void storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) override;
    virtual bool storeCatalog();

    bool isHandlerStarted() const { return handlerStarted_; }
    // The storage devices of the stitch and design data, in creation order.
    const std::vector<SDDI::ILogicDeviceProvider*>& getStorageDevices() const { return devices_; }

private:
    // Gives the store to the forwarding methods; a missing store is fatal.
    CStorageHandler& handler();
    void createStorageDevices();
    void releaseStorageDevices();

    bool handlerStarted_ = false;
    // Set in doResolveRelations and read in doInitialize, which registers devices only when this
    // and handlerStarted_ are both true.
    bool deviceManagerPresent_ = false;
    // Tells releaseStorageDevices whether to release counted references or to delete the devices
    // outright.
    bool devicesRegistered_ = false;
    std::unique_ptr<CStorageHandler> storageHandler_;
    std::unique_ptr<CZIPFileHandler> zipHandler_;
    // Plain pointers: owned outright until registration, and afterwards each stands for one
    // counted reference.
    std::vector<SDDI::ILogicDeviceProvider*> devices_;
};

}  // namespace PLA
