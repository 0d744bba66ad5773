#pragma once
// "LoadIcon": an entry's thumbnail in the record "LoadResult".
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdLoadIcon : public CStorageCmd {
public:
    static constexpr int32_t kNoIcon = 18;

    CCmdLoadIcon(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "LoadIcon"; }

    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string path_;
};

}  // namespace ADX
