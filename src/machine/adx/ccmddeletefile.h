#pragma once
// "DeleteFile": deletes one entry of a folder of any device.
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdDeleteFile : public CStorageCmd {
public:
    static constexpr int32_t kDeviceRefused = 11;

    CCmdDeleteFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "DeleteFile"; }

    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override { succeed(); }
    void logicDeviceError() override { finish(kDeviceRefused); }
    void logicDeviceSuccess() override { succeed(); }
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string path_;
    PCC::FolderPtr current_;
    bool deleteRequested_ = false;
};

}  // namespace ADX
