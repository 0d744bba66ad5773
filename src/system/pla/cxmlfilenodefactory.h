#pragma once
// The folders of the XML-file device: the members of a ZIP archive (named by
// the folder's path and ".zip") as entries "<archive>|<member>" whose
// properties are the member's "MetaParams"; design members keep their plain
// name and get the colour information of a companion file on disk.
#include <string>

#include "mmu/cgenericrcptr.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/cnodeproperties.h"
#include "seri/ifilecontainer.h"

namespace PLA {

class CXMLFileNodeFactory : public PCC::IChildNodeFactory {
public:
    CXMLFileNodeFactory(const std::string& path, SDDI::CNodeProperties* filter);
    ~CXMLFileNodeFactory() override;

    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::NodePtr createEntry(const std::string& name) override;
    // Always null: an archive takes no folders.
    PCC::FolderPtr createFolder(const std::string& name) override;
    Children& loadChildren() override;
    void unloadChildren() override;
    bool deleteEntry(const std::string& name) override;
    bool deleteFolder(const std::string& name) override;
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    bool storeChildren() override { return true; }

    void addScanned(PCC::CCatalogNode* node);
    void publishChildren();
    // The archive of the folder: its path after the last "/", and ".zip".
    std::string archiveName() const;

    // The member's "MetaParams" as a parameter set, or null.
    static PARI::CRwParamSet* readMetaParams(const MMU::CGenericRcPtr<FSAI::IReader>& member);

private:
    std::string path_;
    bool reload_ = true;
    MMU::CGenericRcPtr<SERI::IFileContainer> container_;
    Children scanned_;
    Children children_;
    SDDI::CNodeProperties* filter_;
    PCC::CCatalogFolder* folder_ = nullptr;
};

}  // namespace PLA
