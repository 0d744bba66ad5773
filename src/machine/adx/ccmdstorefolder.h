#pragma once
// "StoreFolder": creates a folder with its thumbnail on the embroidery card
// "EBY_PC_CARD"; a folder of that name already there gets the properties.
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdStoreFolder : public CStorageCmd {
public:
    CCmdStoreFolder(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "StoreFolder"; }

    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override;
    void onResult(int32_t result) override;
    void onReadDone() override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr&) override {}
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string path_;
    std::string bitmap_;
    bool creationRequested_ = false;
};

}  // namespace ADX
