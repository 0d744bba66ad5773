#pragma once
// Reads catalogue nodes: a visit starts with acceptConst on a node.
#include "mmu/crcptrconst.h"

namespace PCC {

class CCatalogFolder;
class CCatalogNode;

class IConstCatalogVisitor {
public:
    virtual ~IConstCatalogVisitor() = default;
    virtual void visitEntry(const MMU::CRcPtrConst<CCatalogNode>& entry) = 0;
    virtual void visitFolder(const MMU::CRcPtrConst<CCatalogFolder>& folder) = 0;
};

}  // namespace PCC
