#pragma once
// Resolves a relative path ("\" or "/" between names) below a folder to an
// entry or a folder.
#include <string>
#include <vector>

#include "pcc/ccatalogfolder.h"
#include "pcc/iconstcatalogvisitor.h"

namespace SDD {

class CCatalogEntryFinder : public PCC::IConstCatalogVisitor {
public:
    PCC::FolderPtr findFolder(const PCC::FolderPtr& start, const std::string& path);
    PCC::NodePtr findEntry(const PCC::FolderPtr& start, const std::string& path);

    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;

private:
    PCC::NodePtr entry_;
    PCC::FolderPtr folder_;
    std::string path_;
    std::vector<PCC::NodeConstPtr> walked_;
};

}  // namespace SDD
