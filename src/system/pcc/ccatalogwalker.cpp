#include "pcc/ccatalogwalker.h"

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/iparameterset.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"

namespace PCC {

NodePtr CCatalogWalker::findByProperty(const NodeConstPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    parameter_ = parameter;
    set_ = nullptr;
    result_ = nullptr;
    if (!start.isNull()) start->acceptConst(this);
    return result_;
}

NodePtr CCatalogWalker::findByProperties(const NodeConstPtr& start, const PARI::IParameterSet* set) {
    set_ = set;
    parameter_ = nullptr;
    result_ = nullptr;
    if (!start.isNull()) start->acceptConst(this);
    return result_;
}

void CCatalogWalker::visitEntry(const MMU::CRcPtrConst<CCatalogNode>& entry) {
    TQX_CHECK(!entry.isNull());
    bool match = false;
    if (!parameter_.isNull()) {
        MMU::CRcPtr<PARI::CParameter> mine = entry->getProperty(parameter_->getId());
        match = !mine.isNull() && mine->equals(*parameter_);
    } else if (set_ != nullptr && set_->getSize() != 0) {
        match = entry->matchesProperties(*set_);
    }
    if (match) result_ = const_cast<CCatalogNode*>(entry.get());
}

void CCatalogWalker::visitFolder(const MMU::CRcPtrConst<CCatalogFolder>& folder) {
    BTI::CMutexLock lock(folder->getChildNodeFactory()->getMutex());
    CCatalogFolder::CCatalogConstIterator it = folder->getIterator(-1, false);
    while (result_.isNull() && folder->hasNext(it)) {
        NodeConstPtr child = folder->next(it);
        if (!child.isNull()) child->acceptConst(this);
    }
}

}  // namespace PCC
