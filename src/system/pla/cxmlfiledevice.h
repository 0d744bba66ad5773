#pragma once
// The stitch device "Practical" over the archive "Practical.zip": its members
// are read-mostly entries whose properties come from their "MetaParams".
#include <string>

#include "sdd/cfilebackeddevice.h"

namespace PLA {

class CXMLFileDevice : public SDD::CFileBackedDevice {
public:
    explicit CXMLFileDevice(const std::string& name);

    double getFreeUserSpace() override;
    double getTotalSpace() override;
    double getTotalUserSpace() override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;

protected:
    // An archive that cannot be read shows as an empty root folder.
    PCC::FolderPtr makeRoot(SDDI::CNodeProperties* filter) override;
    SDDI::ReaderPtr makeReader(const PCC::NodePtr& entry) override;
    SDDI::WriterPtr makeWriter(const PCC::NodePtr& entry) override;
    // Never one of the program's own files.
    bool deleteDataFile(const std::string& file) override;
};

}  // namespace PLA
