#include "pcc/ccatalogentry.h"

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/icatalogvisitor.h"
#include "pcc/iconstcatalogvisitor.h"

namespace PCC {

namespace {

MMU::CPagedPool& entryPool() {
    static MMU::CPagedPool* const entries = new MMU::CPagedPool(sizeof(CCatalogEntry));
    return *entries;
}

}  // namespace

CCatalogEntry::CCatalogEntry(CCatalogFolder* parent) : CCatalogNode(parent) {}

CCatalogEntry::CCatalogEntry(const std::string& name, CCatalogFolder* parent) : CCatalogNode(name, parent) {}

CCatalogEntry::CCatalogEntry(const CCatalogEntry& other) : CCatalogNode(other) {}

void* CCatalogEntry::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CCatalogEntry));
    return entryPool().allocate();
}

void CCatalogEntry::operator delete(void* block) { entryPool().free(block); }

void CCatalogEntry::accept(ICatalogVisitor* visitor) {
    TQX_CHECK(visitor != nullptr && count_.load() != 0);
    visitor->visitEntry(NodePtr(this));
}

void CCatalogEntry::acceptConst(IConstCatalogVisitor* visitor) const {
    TQX_CHECK(visitor != nullptr);
    visitor->visitEntry(NodeConstPtr(this));
}

NodeConstPtr CCatalogEntry::findByNameConst(const std::string& path) const {
    return path == getName() ? NodeConstPtr(this) : NodeConstPtr();
}

NodePtr CCatalogEntry::findByName(const std::string& path) { return path == getName() ? NodePtr(this) : NodePtr(); }

IChildNodeFactory* CCatalogEntry::getChildNodeFactory() const {
    CCatalogFolder* parent = getParentFolder();
    return parent != nullptr ? parent->getChildNodeFactory() : nullptr;
}

}  // namespace PCC
