#pragma once
// The base of the storage devices whose catalogue lives in the object store:
// each folder's child list is an object of the device's class. The device's
// root folder is found by name in the topmost list (the root list id), so
// several devices of one class share that list.
#include <cstdint>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/icatalogvisitor.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdeviceprovider.h"

namespace PLA {

class CInternalCatalogNodeFactory;
class CStorageHandler;

class CInternalStorage : public SDDI::ILogicDeviceProvider,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr uint16_t TQX_PERSISTENT_OBJECT_ID = 45;
    static constexpr uint16_t TQX_PERSISTENT_CLASS_NAME = 201;
    static constexpr uint16_t TQX_FLASH_INITIAL_FREE_SPACE = 430;
    static constexpr uint16_t TQX_FLASH_USER_SPACE = 615;

    // A null storage handler is fatal.
    CInternalStorage(const std::string& className, const std::string& deviceName, uint16_t rootListId,
                     CStorageHandler* handler, const std::string& folderPath);
    ~CInternalStorage() override;

    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool deleteData,
                            SDDI::ILogicDeviceClientCB* client) override;
    void changeCatalogFolder(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties,
                             SDDI::ILogicDeviceClientCB* client) override;
    void createEntry(const char* name, const SDDI::PropertiesPtr& properties, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override;
    void createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    double getFreeSpace() override;
    double getFreeUserSpace() override;
    std::string getName() override { return deviceName_; }
    double getTotalSpace() override;
    double getTotalUserSpace() override;
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) override;
    bool isAvailable() override { return true; }
    // Removes the data stored behind an entry.
    virtual bool deleteStoredData(const PCC::NodePtr& entry) = 0;

    const std::string& getClassName() const { return className_; }
    uint16_t getRootListId() const { return rootListId_; }
    const std::string& getFolderPath() const { return folderPath_; }
    SDDI::CNodeProperties* getNodeProperties() const;
    CStorageHandler* getStorageHandler() const;
    CInternalCatalogNodeFactory* getNodeFactory() const { return nodeFactory_; }
    uint16_t newObjectId();
    int32_t getInitialFreeSpace();

    // The entry's object id (property 45); false when it has none.
    static bool objectIdOf(const PCC::CCatalogNode& entry, uint16_t& id);
    // Property 201, else the parent folder's name; empty without either.
    static std::string classNameOf(const PCC::CCatalogNode& entry);

protected:
    void setNodeFactory(CInternalCatalogNodeFactory* factory);

private:
    void openRoot(SDDI::ILogicDeviceClientCB* client);

    std::string className_;
    uint16_t rootListId_;
    std::string folderPath_;
    std::string deviceName_;
    SDDI::CNodeProperties* nodeProperties_;
    CStorageHandler* handler_;
    CInternalCatalogNodeFactory* nodeFactory_ = nullptr;
};

// Answers the folder of the topmost list named like the device (letter case
// aside), or logicDeviceError when there is none.
class CRootNodeSender : public PCC::ICatalogVisitor {
public:
    CRootNodeSender(const PCC::IChildNodeFactory::Children& list, SDDI::ILogicDeviceClientCB* client,
                    const std::string& deviceName);
    void visitEntry(const PCC::NodePtr&) override {}
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    bool found_ = false;
    SDDI::ILogicDeviceClientCB* client_;
    std::string deviceName_;
};

}  // namespace PLA
