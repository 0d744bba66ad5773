#pragma once
// For the fuzz targets that open a card device: the device client that keeps
// the folder the catalogue answers and ignores everything else, and the
// listing of a card's files through it.
#include <string>
#include <vector>

#include "pcc/ccatalogfolder.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddwin32/cwin32fsdevice.h"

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

// The root folder of the design card of that name, as its catalogue answers
// it (null when it does not open), and its files by name.
struct CardListing {
    explicit CardListing(const char* card) {
        SDDWin32::CWin32FsDevice device(card, true);
        CardAnswers answers;
        device.openCatalog(&answers);
        folder = answers.folder;
        if (folder.isNull()) return;
        auto it = folder->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
        while (folder->hasNext(it)) {
            const PCC::NodePtr node(const_cast<PCC::CCatalogNode*>(folder->next(it).get()));
            if (node->isEntry()) entries.push_back(node);
        }
    }
    PCC::FolderPtr folder;
    std::vector<PCC::NodePtr> entries;
};

}  // namespace fuzzsupport
