#pragma once
// The folders of a file-based device: entries stand for files of the working
// folder named like them. The program's own files are never made, renamed or
// deleted through it.
#include "pla/cinternalcatalognodefactory.h"

namespace PLA {

class CFileBasedDeviceNodeFactory : public CInternalCatalogNodeFactory {
public:
    using CInternalCatalogNodeFactory::CInternalCatalogNodeFactory;

    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::NodePtr createEntry(const std::string& name) override;
    bool deleteEntry(const std::string& name) override;
    bool renameNode(PCC::CCatalogNode* node, const std::string& newName) override;
    CInternalCatalogNodeFactory* newFactory(SDDI::CNodeProperties* filter, CInternalStorage* storage) override;

    // A name a file-based entry may have; a name of the program's own files
    // is refused with an Error line.
    static bool isUsableName(const std::string& name);
};

}  // namespace PLA
