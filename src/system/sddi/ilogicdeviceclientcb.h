#pragma once
// The answers of storage-device requests, called on the storage-device thread.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"

namespace SDDI {

class ILogicDeviceClientCB {
public:
    virtual ~ILogicDeviceClientCB() = default;
    // Observer notice: the content of the folder changed.
    virtual void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) = 0;
    virtual void logicDeviceError() = 0;
    // Writes the warning "methode nicht implementiert".
    virtual void logicDeviceReceiveEntry(const PCC::NodePtr& entry);
    virtual void logicDeviceReceiveEntryName(const std::string& name) = 0;
    virtual void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) = 0;
    virtual void logicDeviceReceiveReader(const ReaderPtr& reader) = 0;
    virtual void logicDeviceReceiveWriter(const WriterPtr& writer) = 0;
    virtual void logicDeviceSuccess() = 0;
};

}  // namespace SDDI
