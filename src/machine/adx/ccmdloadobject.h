#pragma once
// "LoadObject": a stored object (a folder among the children of a device's
// root, found by name or node id) as XML text, one data item per entry.
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdLoadObject : public CStorageCmd {
public:
    static constexpr int32_t kBadId = 5;

    CCmdLoadObject(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "LoadObject"; }
    std::string getDataHead() override;
    bool hasData() override { return true; }
    void writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) override;
    const std::string& getObjectText() const { return objectText_; }

    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string className_;
    std::string objectName_;
    uint32_t objectId_ = 0;
    std::string objectText_;
    int32_t depth_ = 0;
};

}  // namespace ADX
