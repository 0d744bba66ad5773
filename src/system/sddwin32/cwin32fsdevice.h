#pragma once
// A folder below the working folder shown as a storage device: the emulated
// data cards "PC_CARD", "PC_CARD/Backup" and "EBY_PC_CARD". The device name is
// the folder's path; whether the folder exists is fixed when the device is made.
#include <string>

#include "fsai/ifileenumerator.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdeviceprovider.h"

namespace SDDWin32 {

class CWin32FsDevice : public SDDI::ILogicDeviceProvider {
public:
    CWin32FsDevice(const std::string& name, bool designCard);
    ~CWin32FsDevice() override;

    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool deleteData,
                            SDDI::ILogicDeviceClientCB* client) override;
    void createEntry(const char* name, const SDDI::PropertiesPtr& properties, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override;
    void createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    double getFreeSpace() override;
    double getFreeUserSpace() override { return getFreeSpace(); }
    std::string getName() override { return name_; }
    double getTotalSpace() override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) override;
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    bool isAvailable() override { return true; }

private:
    void open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client);

    FSAI::FileEnumeratorPtr rootListing_;
    bool designCard_;
    std::string name_;
    SDDI::CNodeProperties* properties_;
};

// The three card devices of the start-up, registered with the device manager.
void createWin32Devices();
// Unregisters them and drops the start-up's references.
void deleteWin32Devices();

}  // namespace SDDWin32
