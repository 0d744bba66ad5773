#pragma once
// "RenameFile": gives an entry of a device a new name.
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdRenameFile : public CStorageCmd {
public:
    static constexpr int32_t kExists = 14;
    static constexpr int32_t kRefused = 15;
    static constexpr int32_t kNoFolder = 23;

    CCmdRenameFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "RenameFile"; }

    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceError() override { finish(kRefused); }
    void logicDeviceSuccess() override { succeed(); }
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string sourcePath_;
    std::string destinationName_;
    bool changeRequested_ = false;
    bool visited_ = false;
};

}  // namespace ADX
