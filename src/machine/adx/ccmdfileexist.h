#pragma once
// "FileExist": whether a file of the path exists; answered by
// "FileExistResult" with "FileName" and "FileFound".
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdFileExist : public CStorageCmd {
public:
    CCmdFileExist(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "FileExist"; }
    std::string& getResult(std::string& out) override;

    void logicDeviceSuccess() override { succeed(); }
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr&) override {}
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string fileName_;
    std::string path_;
};

}  // namespace ADX
