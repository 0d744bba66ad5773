#pragma once
// The per-folder factory of a catalogue: each kind of storage device writes
// one. It loads the folder's children on first use, keeps them (one counted
// reference each), creates, deletes and renames them, stores them, and owns the
// recursive lock of its folder.
#include <cstdint>
#include <string>
#include <vector>

#include "bti/cmutex.h"
#include "mmu/crcptr.h"

namespace PARI {
class CRwParamSet;
class IParameterSet;
}  // namespace PARI

namespace PCC {

class CCatalogFolder;
class CCatalogNode;

class IChildNodeFactory {
public:
    // The children, each counted up once by the factory.
    using Children = std::vector<CCatalogNode*>;

    IChildNodeFactory() = default;
    virtual ~IChildNodeFactory() = default;
    IChildNodeFactory(const IChildNodeFactory&) = delete;
    IChildNodeFactory& operator=(const IChildNodeFactory&) = delete;

    // A property of the node is missing (id -1: every property); may add to the set.
    virtual void loadProperty(CCatalogNode* node, PARI::CRwParamSet* properties, int32_t id);
    virtual MMU::CRcPtr<CCatalogNode> createEntryWithProperties(const std::string& name,
                                                                const PARI::IParameterSet& properties) = 0;
    virtual MMU::CRcPtr<CCatalogNode> createEntry(const std::string& name) = 0;
    virtual MMU::CRcPtr<CCatalogFolder> createFolder(const std::string& name) = 0;
    // Loads the children first when they are not loaded (or marked for reloading).
    virtual Children& loadChildren() = 0;
    virtual void unloadChildren() = 0;
    virtual bool deleteEntry(const std::string& name) = 0;
    virtual bool deleteFolder(const std::string& name) = 0;
    virtual bool renameNode(CCatalogNode* node, const std::string& newName);
    virtual void setFolder(CCatalogFolder* folder) = 0;
    virtual bool storeChildren() = 0;

    BTI::CMutex& getMutex() { return mutex_; }

private:
    BTI::CMutex mutex_;
};

}  // namespace PCC
