#pragma once
// A blocking openCatalog straight on a provider, on the calling thread.
#include "sddi/ilogicdeviceclientcb.h"

class OMOSEventFlag;

namespace SDDI {

class ILogicDeviceProvider;

class CSynchronizedGetDeviceCatalog : public ILogicDeviceClientCB {
public:
    CSynchronizedGetDeviceCatalog();
    ~CSynchronizedGetDeviceCatalog() override;
    CSynchronizedGetDeviceCatalog(const CSynchronizedGetDeviceCatalog&) = delete;
    CSynchronizedGetDeviceCatalog& operator=(const CSynchronizedGetDeviceCatalog&) = delete;

    // The folder received; after an error the one received before (or null).
    PCC::FolderPtr getCatalog(ILogicDeviceProvider* provider);

    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const ReaderPtr&) override {}
    void logicDeviceReceiveWriter(const WriterPtr&) override {}
    void logicDeviceSuccess() override {}

private:
    PCC::FolderPtr folder_;
    OMOSEventFlag* flag_;
};

}  // namespace SDDI
