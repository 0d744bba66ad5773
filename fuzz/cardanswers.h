#pragma once
// For the fuzz targets that open a card device: the device client that keeps
// the folder the catalogue answers and ignores everything else.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace fuzzsupport {

class CardAnswers : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override {}
    void logicDeviceReceiveEntry(const PCC::NodePtr&) override {}
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override {}
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
    void logicDeviceSuccess() override {}

    PCC::FolderPtr folder;
};

}  // namespace fuzzsupport
