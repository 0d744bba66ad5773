#pragma once
// "DirectoryRequest": the sub-folders and entries of one folder of a device,
// answered by "DirectoryInfo" ("Directory" fields first, "." first of them).
#include <vector>

#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdGetDirectory : public CStorageCmd {
public:
    CCmdGetDirectory(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "DirectoryRequest"; }
    std::string& getResult(std::string& out) override;

    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    struct CDirectory {
        std::string name;
        bool readOnly;
    };
    struct CFile {
        std::string name;
        std::string size;
        std::string type;
        bool readOnly;
    };

    void complete();

    std::string path_;
    bool resultReady_ = false;
    std::vector<CDirectory> directories_;
    std::vector<CFile> files_;
};

}  // namespace ADX
