#pragma once
// The folders of the XML-file device: the members of a ZIP archive (named by
// the folder's path and ".zip") as entries "<archive>|<member>" whose
// properties are the member's "MetaParams"; design members keep their plain
// name and get the colour information of a companion file on disk.
#include <string>

#include "mmu/cgenericrcptr.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cscannednodefactory.h"
#include "seri/ifilecontainer.h"

namespace PLA {

class CXMLFileNodeFactory : public SDDI::CScannedNodeFactory {
public:
    CXMLFileNodeFactory(const std::string& path, SDDI::CNodeProperties* filter);

    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet& properties) override;
    // Always null: an archive takes no folders.
    PCC::FolderPtr createFolder(const std::string& name) override;
    Children& loadChildren() override;
    bool deleteEntry(const std::string& name) override;
    bool deleteFolder(const std::string& name) override;

    // The archive of the folder: its path after the last "/", and ".zip".
    std::string archiveName() const;

    // The member's "MetaParams" as a parameter set, or null.
    static PARI::CRwParamSet* readMetaParams(const MMU::CGenericRcPtr<FSAI::IReader>& member);
    // The same of the container's member, read once while the archive records the same CRC-32
    // and size for it: a copy of what was read before.
    static PARI::CRwParamSet* metaParamsOf(SERI::IFileContainer& container, const std::string& archive,
                                           const std::string& member);
    // Lets go of what was read of the archive's members (of every archive for an empty name): the
    // archive is closed and may change.
    static void forgetMetaParams(const std::string& archive);

private:
    std::string path_;
    bool reload_ = true;
    MMU::CGenericRcPtr<SERI::IFileContainer> container_;
};

}  // namespace PLA
