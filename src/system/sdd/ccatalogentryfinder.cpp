#include "sdd/ccatalogentryfinder.h"

#include "pcc/ichildnodefactory.h"

namespace SDD {

PCC::FolderPtr CCatalogEntryFinder::findFolder(const PCC::FolderPtr& start, const std::string& path) {
    folder_ = nullptr;
    path_ = path;
    if (!start.isNull()) visitFolder(PCC::FolderConstPtr(start.get()));
    return folder_;
}

PCC::NodePtr CCatalogEntryFinder::findEntry(const PCC::FolderPtr& start, const std::string& path) {
    entry_ = nullptr;
    path_ = path;
    if (!start.isNull()) visitFolder(PCC::FolderConstPtr(start.get()));
    return entry_;
}

void CCatalogEntryFinder::visitEntry(const PCC::NodeConstPtr& entry) {
    if (path_.empty()) entry_ = const_cast<PCC::CCatalogNode*>(entry.get());
}

void CCatalogEntryFinder::visitFolder(const PCC::FolderConstPtr& folder) {
    if (path_.empty()) {
        folder_ = const_cast<PCC::CCatalogFolder*>(folder.get());
        return;
    }
    const auto cut = path_.find_first_of("\\/");
    const std::string head = path_.substr(0, cut);
    const std::string tail = cut == std::string::npos ? std::string() : path_.substr(cut + 1);
    PCC::CCatalogFolder::CCatalogConstIterator it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        if (child.isNull() || child->getName() != head) continue;
        path_ = tail;
        child->acceptConst(this);
        walked_.emplace_back(folder.get());
        break;
    }
    folder->getChildNodeFactory()->unloadChildren();
}

}  // namespace SDD
