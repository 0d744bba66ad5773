#pragma once
// Sets a folder's properties (never its name) through its parent's factory.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "pcc/iconstcatalogvisitor.h"
#include "sddi/cnodeproperties.h"

namespace SDD {

class CFolderChange : public PCC::IConstCatalogVisitor {
public:
    PCC::FolderPtr change(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties);

    void visitEntry(const PCC::NodeConstPtr&) override {}
    void visitFolder(const PCC::FolderConstPtr& folder) override;

private:
    PCC::FolderPtr result_;
    std::string name_;
    PCC::FolderPtr parent_;
    SDDI::PropertiesPtr properties_;
};

}  // namespace SDD
