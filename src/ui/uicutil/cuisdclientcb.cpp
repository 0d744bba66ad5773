#include "uicutil/cuisdclientcb.h"

#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

namespace {

void note(const char* operation, TCSI::ETraceLevel level = TCSI::TL_INFO) {
    if (trace.isEnabled(level)) trace(level, std::string("CUISDClientCB: ") + operation);
}

}  // namespace

void CUISDClientCB::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    note("logicDeviceCatalogChanged");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.postCatalogChanged(folder); });
}

void CUISDClientCB::logicDeviceError() {
    note("logicDeviceError", TCSI::TL_ERROR);
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.deviceError(); });
}

void CUISDClientCB::logicDeviceReceiveEntry(const PCC::NodePtr& entry) {
    note("logicDeviceReceiveEntry");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.receiveEntry(entry); });
}

void CUISDClientCB::logicDeviceReceiveEntryName(const std::string& name) {
    note("logicDeviceReceiveEntryName");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.receiveEntryName(name); });
}

void CUISDClientCB::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    note("logicDeviceReceiveFolder");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.receiveFolder(folder); });
}

void CUISDClientCB::logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) {
    note("logicDeviceReceiveReader");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.receiveReader(reader); });
}

void CUISDClientCB::logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) {
    note("logicDeviceReceiveWriter");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.receiveWriter(writer); });
}

void CUISDClientCB::logicDeviceSuccess() {
    note("logicDeviceSuccess");
    catalog_.forward([&](CUIStorageDeviceCatalog& c) { c.deviceSuccess(); });
}

}  // namespace UICUtil
