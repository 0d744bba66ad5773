#pragma once
// Finds the first entry below a node, depth-first in the factories' order,
// that carries one property or every property of a set. Folders are never
// results.
#include "mmu/crcptr.h"
#include "pcc/ccatalognode.h"
#include "pcc/iconstcatalogvisitor.h"

namespace PARI {
class CParameter;
class IParameterSet;
}  // namespace PARI

namespace PCC {

class CCatalogWalker : public IConstCatalogVisitor {
public:
    NodePtr findByProperty(const NodeConstPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter);
    // An empty set finds nothing.
    NodePtr findByProperties(const NodeConstPtr& start, const PARI::IParameterSet* set);

    void visitEntry(const MMU::CRcPtrConst<CCatalogNode>& entry) override;
    void visitFolder(const MMU::CRcPtrConst<CCatalogFolder>& folder) override;

private:
    NodePtr result_;
    const PARI::IParameterSet* set_ = nullptr;
    MMU::CRcPtr<PARI::CParameter> parameter_;
};

}  // namespace PCC
