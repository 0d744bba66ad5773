#pragma once
// The base of the child-node factories that scan a folder of their medium:
// a scan adds nodes, publishing them keeps those that pass the folder's
// filter (entries only) as the children, each counted up once.
#include <string>

#include "pcc/ccatalognode.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/cnodeproperties.h"

namespace SDDI {

class CScannedNodeFactory : public PCC::IChildNodeFactory {
public:
    explicit CScannedNodeFactory(CNodeProperties* filter);
    ~CScannedNodeFactory() override;

    // A new entry of the folder, null for an invalid name.
    PCC::NodePtr createEntry(const std::string& name) override;
    void unloadChildren() override;
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    bool storeChildren() override { return true; }

    void addScanned(PCC::CCatalogNode* node);
    void publishChildren();

protected:
    CNodeProperties* filter() const { return filter_; }
    PCC::CCatalogFolder* folder() const { return folder_; }
    Children& children() { return children_; }

private:
    Children scanned_;
    Children children_;
    CNodeProperties* filter_;
    PCC::CCatalogFolder* folder_ = nullptr;
};

}  // namespace SDDI
