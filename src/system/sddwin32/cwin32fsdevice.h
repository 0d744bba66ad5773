#pragma once
// A folder below the working folder shown as a storage device: the emulated
// data cards "PC_CARD", "PC_CARD/Backup" and "EBY_PC_CARD". The device name is
// the folder's path; whether the folder exists is fixed when the device is made.
#include <string>

#include "fsai/ifileenumerator.h"
#include "sdd/cfilebackeddevice.h"

namespace SDDWin32 {

class CWin32FsDevice : public SDD::CFileBackedDevice {
public:
    CWin32FsDevice(const std::string& name, bool designCard);

    double getFreeUserSpace() override { return getFreeSpace(); }
    double getTotalSpace() override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;

protected:
    // None when the folder did not exist when the device was made.
    PCC::FolderPtr makeRoot(SDDI::CNodeProperties* filter) override;
    SDDI::ReaderPtr makeReader(const PCC::NodePtr& entry) override;
    SDDI::WriterPtr makeWriter(const PCC::NodePtr& entry) override;

private:
    FSAI::FileEnumeratorPtr rootListing_;
    bool designCard_;
};

// The three card devices of the start-up, registered with the device manager.
void createWin32Devices();
// Unregisters them and drops the start-up's references.
void deleteWin32Devices();

}  // namespace SDDWin32
