#pragma once
// Changes catalogue nodes: a visit starts with accept on a node.
#include "mmu/crcptr.h"

namespace PCC {

class CCatalogFolder;
class CCatalogNode;

class ICatalogVisitor {
public:
    virtual ~ICatalogVisitor() = default;
    virtual void visitEntry(const MMU::CRcPtr<CCatalogNode>& entry) = 0;
    virtual void visitFolder(const MMU::CRcPtr<CCatalogFolder>& folder) = 0;
};

}  // namespace PCC
