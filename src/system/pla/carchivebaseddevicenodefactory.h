#pragma once
// The folders of an archive-based device: an entry stands for an object of the
// class named like its folder, addressed by the entry's object id.
#include "pla/cinternalcatalognodefactory.h"

namespace PLA {

class CArchiveBasedDeviceNodeFactory : public CInternalCatalogNodeFactory {
public:
    using CInternalCatalogNodeFactory::CInternalCatalogNodeFactory;

    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::NodePtr createEntry(const std::string& name) override;
    bool deleteEntry(const std::string& name) override;
    CInternalCatalogNodeFactory* newFactory(SDDI::CNodeProperties* filter, CInternalStorage* storage) override;
};

}  // namespace PLA
