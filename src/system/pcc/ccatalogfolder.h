#pragma once
// A folder of a catalogue. Its children live in its child-node factory, which
// loads them on first use and owns the folder's recursive lock. A folder whose
// last reference goes while children still link to it unloads them and lives
// on until the last of them is released.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pcc/ccatalognode.h"

namespace PCC {

class CCatalogFolder : public CCatalogNode {
public:
    // A snapshot of the children, each held by one reference, and a position in it.
    class CCatalogConstIterator {
    public:
        CCatalogConstIterator() = default;
        CCatalogConstIterator(const CCatalogConstIterator& other) : nodes_(other.nodes_) {}
        CCatalogConstIterator& operator=(const CCatalogConstIterator& other) {
            nodes_ = other.nodes_;
            position_ = 0;
            return *this;
        }

    private:
        friend class CCatalogFolder;
        std::vector<NodeConstPtr> nodes_;
        std::size_t position_ = 0;
    };

    CCatalogFolder(CCatalogFolder* parent, IChildNodeFactory* factory);
    CCatalogFolder(const std::string& name, CCatalogFolder* parent, IChildNodeFactory* factory);
    ~CCatalogFolder() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    const char* getClassName() override { return "CatalogFolder"; }
    void describeAttributes(SERI::ISerContext& context) override;

    void accept(ICatalogVisitor* visitor) override;
    void acceptConst(IConstCatalogVisitor* visitor) const override;
    NodeConstPtr findByNameConst(const std::string& path) const override;
    NodePtr findByName(const std::string& path) override;
    IChildNodeFactory* getChildNodeFactory() const override;
    bool isEntry() const override { return false; }
    void addChildLink() override;
    void destroyNode() override;
    void releaseChildLink() override;

    NodePtr findChild(const std::string& name);
    NodeConstPtr findChildConst(const std::string& name) const;
    // Unsorted for property -1, and for 195 ascending (the factory's order).
    CCatalogConstIterator getIterator(int32_t sortProperty, bool ascending) const;
    bool hasNext(const CCatalogConstIterator& it) const { return it.position_ < it.nodes_.size(); }
    NodeConstPtr next(CCatalogConstIterator& it) const;
    void getChildren(int32_t sortProperty, bool ascending, std::vector<NodeConstPtr>& out) const;
    std::size_t getChildCount() const;
    bool hasSubFolders() const;
    void sortChildren(int32_t sortProperty, bool ascending);

private:
    // Node order for a property and direction.
    static bool less(const CCatalogNode* x, const CCatalogNode* y, int32_t property);
    static void sortNodes(std::vector<NodeConstPtr>& nodes, int32_t property, bool ascending);

    std::atomic<uint32_t> childLinks_{0};
    uint8_t sortAscending_ = 1;
    int32_t sortProperty_ = -1;
    IChildNodeFactory* factory_;
};

using FolderPtr = MMU::CRcPtr<CCatalogFolder>;
using FolderConstPtr = MMU::CRcPtrConst<CCatalogFolder>;

}  // namespace PCC
