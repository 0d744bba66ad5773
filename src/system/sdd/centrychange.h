#pragma once
// Renames an entry and sets its properties, on the medium through its
// folder's factory and in the catalogue; the providers' changeCatalogEntry.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "pcc/iconstcatalogvisitor.h"
#include "sddi/cnodeproperties.h"

namespace SDD {

class CEntryChange : public PCC::IConstCatalogVisitor {
public:
    // The changed entry, or null when nothing was changed.
    PCC::NodePtr change(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties);

    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;

private:
    PCC::NodePtr result_;
    std::string name_;
    PCC::FolderPtr parent_;
    SDDI::PropertiesPtr properties_;
};

}  // namespace SDD
