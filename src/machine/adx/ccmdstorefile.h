#pragma once
// "StoreFile": stores the bytes after the request's fields as a new entry with
// its thumbnail and colour information, or with the action "stitchout" hands
// them to the embroidery side to be stitched out.
#include "adx/cdesignbytes.h"
#include "adx/cstoragecmd.h"

namespace ADX {

class CADXMsgBusClient;

class CCmdStoreFile : public CStorageCmd {
public:
    using CDesignData = CDesignBytes;

    static constexpr int32_t kParseError = 2;
    static constexpr int32_t kUnknownState = 4;
    static constexpr int32_t kReadOnly = 13;
    static constexpr int32_t kExists = 14;

    CCmdStoreFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength, CADXMsgBusClient& busClient);

    bool execute() override;
    const char* getName() const override { return "StoreFile"; }

    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) override;
    void logicDeviceSuccess() override;
    void onCancel() override;
    void onReadDone() override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    void stitchOut();
    // A failure after the entry was made: the entry goes again first.
    void failAfterCreation(int32_t code);

    CADXMsgBusClient& busClient_;
    std::string path_;
    std::string action_;
    std::string bitmap_;
    std::string designInfo_;
    bool creationRequested_ = false;
    PCC::FolderPtr target_;
    PCC::NodePtr created_;
    int32_t pendingFailure_ = 0;
};

}  // namespace ADX
