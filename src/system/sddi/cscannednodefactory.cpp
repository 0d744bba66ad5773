#include "sddi/cscannednodefactory.h"

#include "pcc/ccatalogentry.h"
#include "sddi/nodenames.h"

namespace SDDI {

CScannedNodeFactory::CScannedNodeFactory(CNodeProperties* filter) : filter_(filter) {
    if (filter_ != nullptr) filter_->addRef();
}

CScannedNodeFactory::~CScannedNodeFactory() {
    CScannedNodeFactory::unloadChildren();
    if (filter_ != nullptr) filter_->release();
}

PCC::NodePtr CScannedNodeFactory::createEntry(const std::string& name) {
    if (!isValidNodeName(name)) return {};
    auto* entry = new PCC::CCatalogEntry(name, folder_);
    addScanned(entry);
    return PCC::NodePtr(entry);
}

void CScannedNodeFactory::unloadChildren() {
    Children children, scanned;
    children.swap(children_);
    scanned.swap(scanned_);
    for (PCC::CCatalogNode* node : children) node->release();
    for (PCC::CCatalogNode* node : scanned) node->release();
}

void CScannedNodeFactory::addScanned(PCC::CCatalogNode* node) {
    if (node == nullptr) return;
    node->addRef();
    scanned_.push_back(node);
}

void CScannedNodeFactory::publishChildren() {
    for (PCC::CCatalogNode* node : scanned_) {
        if (filter_ != nullptr && node->isEntry() && !node->matchesProperties(*filter_)) {
            node->release();
            continue;
        }
        children_.push_back(node);
    }
    scanned_.clear();
}

}  // namespace SDDI
