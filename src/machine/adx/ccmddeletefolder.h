#pragma once
// "DeleteFolder": deletes an empty folder of the embroidery card "EBY_PC_CARD".
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdDeleteFolder : public CStorageCmd {
public:
    static constexpr int32_t kNotFound = 23;
    static constexpr int32_t kNotEmpty = 24;

    CCmdDeleteFolder(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "DeleteFolder"; }

    // The file-system devices hand the parent back after a deletion.
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceSuccess() override { succeed(); }
    void onReadDone() override { succeed(); }
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr&) override {}
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string path_;
    bool deleteRequested_ = false;
};

}  // namespace ADX
