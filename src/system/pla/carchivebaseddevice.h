#pragma once
// An internal storage device of the stitch data of one sewing category: each
// entry is an object of the object store, addressed by its class and id.
#include "pla/cinternalstorage.h"

namespace PLA {

class CArchiveBasedDevice : public CInternalStorage {
public:
    CArchiveBasedDevice(const std::string& className, const std::string& deviceName, uint16_t rootListId,
                        CStorageHandler* handler, const std::string& folderPath);

    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // Deletes nothing: answers logicDeviceError.
    void deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // An entry without object id answers logicDeviceError.
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    bool deleteStoredData(const PCC::NodePtr& entry) override;

    // The next number after the largest leading number of the children's names.
    static std::string uniqueNumber(const PCC::IChildNodeFactory::Children& children);

private:
    // An entry whose object can be addressed; else an Error trace names it.
    bool isAddressable(const PCC::NodePtr& entry) const;
};

}  // namespace PLA
