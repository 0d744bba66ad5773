#pragma once
// An internal storage device of embroidery designs: each entry is a file of
// the working folder named like the entry. Its factories share the device's
// node properties as their filter, so openCatalogPF filters its lists.
#include <mutex>

#include "pla/cinternalstorage.h"
#include "sddi/csynchronizedgetdevicecatalog.h"

namespace PLA {

class CFileBasedDevice : public CInternalStorage {
public:
    CFileBasedDevice(const std::string& className, const std::string& deviceName, uint16_t rootListId,
                     CStorageHandler* handler, const std::string& folderPath);

    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    // Nothing is left for the user once the root folder holds 100 children.
    double getFreeUserSpace() override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    bool deleteStoredData(const PCC::NodePtr& entry) override;

    // The folder's name and the next number after the largest one that
    // follows that name in a child's name (".exp" added in "MyDesign").
    static std::string uniqueFileName(const std::string& folderName, const PCC::IChildNodeFactory::Children& children);

private:
    // Space queries come from any thread; one at a time uses the catalogue getter.
    std::mutex catalogLock_;
    SDDI::CSynchronizedGetDeviceCatalog catalog_;
};

}  // namespace PLA
