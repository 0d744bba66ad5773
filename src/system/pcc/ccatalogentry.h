#pragma once
// An entry of a catalogue: a file, a stored object or an archive member.
#include <cstddef>
#include <string>

#include "pcc/ccatalognode.h"

namespace PCC {

class CCatalogEntry : public CCatalogNode {
public:
    explicit CCatalogEntry(CCatalogFolder* parent);
    CCatalogEntry(const std::string& name, CCatalogFolder* parent);
    CCatalogEntry(const CCatalogEntry& other);
    CCatalogEntry& operator=(const CCatalogEntry& other) {
        assign(other);
        return *this;
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    CCatalogEntry* clone() const { return new CCatalogEntry(*this); }

    const char* getClassName() override { return "CatalogEntry"; }
    void accept(ICatalogVisitor* visitor) override;
    void acceptConst(IConstCatalogVisitor* visitor) const override;
    NodeConstPtr findByNameConst(const std::string& path) const override;
    NodePtr findByName(const std::string& path) override;
    IChildNodeFactory* getChildNodeFactory() const override;
    bool isEntry() const override { return true; }
};

}  // namespace PCC
