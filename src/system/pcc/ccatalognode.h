#pragma once
// A node of a storage device's catalogue: a name, a 16-bit id, a 32-bit number
// (its size), a flag word and a property set. Counted by CRcPtr; a node links
// to its parent folder without holding a reference on it.
#include <atomic>
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "seri/icomplextype.h"

namespace PARI {
class CParameter;
class CReadParamSet;
class CRwParamSet;
class IParameterSet;
}  // namespace PARI

namespace PCC {

class CCatalogFolder;
class ICatalogVisitor;
class IChildNodeFactory;
class IConstCatalogVisitor;

// Property ids with a meaning inside the catalogue.
enum ENodeProperty : uint16_t {
    TQX_CATALOG_NODE_NAME = 76,
    TQX_CATALOG_NODE_SIZE = 77,
    TQX_CATALOG_IS_READ_ONLY = 78,
    TQX_CATALOG_NODE_INDEX = 195,
};

class CCatalogNode : public SERI::IComplexType {
public:
    // Properties of these ids and above are dropped when a node is read.
    static constexpr int32_t kFirstForeignPropertyId = 684;

    CCatalogNode(const std::string& name, CCatalogFolder* parent);
    explicit CCatalogNode(CCatalogFolder* parent);
    // Name and a copy of the properties; no parent, id, number or flags.
    CCatalogNode(const CCatalogNode& other);
    CCatalogNode& operator=(const CCatalogNode&) = delete;
    ~CCatalogNode() override;
    void assign(const CCatalogNode& other);

    // IComplexType
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    virtual void accept(ICatalogVisitor* visitor) = 0;
    virtual void acceptConst(IConstCatalogVisitor* visitor) const = 0;
    virtual MMU::CRcPtrConst<CCatalogNode> findByNameConst(const std::string& path) const = 0;
    virtual MMU::CRcPtr<CCatalogNode> findByName(const std::string& path) = 0;
    virtual IChildNodeFactory* getChildNodeFactory() const = 0;
    virtual bool isEntry() const = 0;
    virtual void addChildLink() {}
    virtual void destroyNode();
    virtual void releaseChildLink() {}

    // The node's name hides the serialisable base's getName, its class name,
    // which stays reachable as getClassName().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    const std::string& getName() const { return name_; }
#pragma GCC diagnostic pop
    void setName(const std::string& name) { name_ = name; }
    uint16_t getId() const { return id_; }
    uint32_t getNumber() const { return number_; }
    void setNumber(uint32_t number) { number_ = number; }

    MMU::CRcPtrConst<CCatalogFolder> getParent() const;
    // The parent as the devices change it; null for a root.
    CCatalogFolder* getParentFolder() const { return parent_; }
    void setParent(CCatalogFolder* parent);
    // The names of the folders from the root down to the parent, joined by "\".
    void getPath(std::string& out) const;

    MMU::CRcPtr<PARI::CParameter> getProperty(int32_t id) const;
    PARI::CReadParamSet* getProperties() const;
    bool hasProperty(int32_t id) const;
    void setProperty(const MMU::CRcPtr<PARI::CParameter>& parameter);
    void setProperty(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    // Takes the set over.
    void setProperties(PARI::CRwParamSet* properties);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    bool matchesProperties(const PARI::IParameterSet& set) const;

    // Flags the catalogue's own factories set (a device's own ones lie below them).
    // A folder whose listing holds only its first entries by name (a folder of more than its
    // device lists):
    static constexpr uint32_t kFirstEntriesOnly = 1u << 16;
    // An entry whose colour information was read only as far as it can be held:
    static constexpr uint32_t kColoursCut = 1u << 17;

    void setFlags(uint32_t mask) { flags_ |= mask; }
    void clearFlags(uint32_t mask) { flags_ &= ~mask; }
    bool hasFlag(uint32_t mask) const { return (flags_ & mask) != 0; }

    void addRef() const;
    void release() const;
    uint32_t getRefCount() const { return count_.load(); }
    void ensureProperty(int32_t id) const;

protected:
    uint16_t& idField() { return id_; }

    mutable std::atomic<uint32_t> count_{0};

private:
    PARI::CRwParamSet* properties_;
    uint32_t flags_ = 0;
    CCatalogFolder* parent_ = nullptr;
    std::string name_;
    uint16_t id_ = 0;
    uint32_t number_ = 0;
};

using NodePtr = MMU::CRcPtr<CCatalogNode>;
using NodeConstPtr = MMU::CRcPtrConst<CCatalogNode>;

}  // namespace PCC
