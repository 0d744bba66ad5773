#pragma once
// The catalogue's answer interface for device requests: each answer, on the device thread,
// becomes an event queued to the catalogue. Once detached, answers are dropped.
#include "sddi/ilogicdeviceclientcb.h"
#include "uicutil/cuisdcataloglink.h"

namespace UICUtil {

class CUIStorageDeviceCatalog;

class CUISDClientCB : public SDDI::ILogicDeviceClientCB {
public:
    explicit CUISDClientCB(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {}

    // Cuts the way to the catalogue; an answer being handed on meanwhile is waited for.
    void detach() { catalog_.cut(); }

    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) override;
    void logicDeviceSuccess() override;

private:
    CUISDCatalogLink catalog_;
};

}  // namespace UICUtil
