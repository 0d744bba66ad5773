#pragma once
// "StoreObject": writes back the properties of the entries of a stored object
// (a folder among the children of a device's root) from the XML text that
// follows the request's fields, one data item per entry.
#include "adx/cstoragecmd.h"

namespace PARI {
class CReadParamSet;
}

namespace ADX {

class CCmdStoreObject : public CStorageCmd {
public:
    CCmdStoreObject(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "StoreObject"; }

    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

    // Reads a parameter set from the text of a data item ("<Content" up to the
    // "<" of the last "</ParameterSet>"); false when the text is not readable.
    static bool readParameterText(const std::string& text, PARI::CReadParamSet& set);

private:
    std::string className_;
    std::string objectName_;
    std::string objectText_;
    bool entryChanged_ = false;
    int32_t depth_ = 0;
    bool walked_ = false;
};

}  // namespace ADX
