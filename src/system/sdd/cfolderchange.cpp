#include "sdd/cfolderchange.h"

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pcc/ichildnodefactory.h"

namespace SDD {

PCC::FolderPtr CFolderChange::change(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties) {
    result_ = nullptr;
    parent_ = nullptr;
    TQX_CHECK(!folder.isNull());
    name_ = folder->getName();
    properties_ = properties;
    PCC::CCatalogFolder* parent = folder->getParentFolder();
    TQX_CHECK(parent != nullptr);
    parent->acceptConst(this);
    return result_;
}

void CFolderChange::visitFolder(const PCC::FolderConstPtr& folder) {
    TQX_CHECK(!folder.isNull());
    if (!parent_.isNull()) {
        // The changed folder, visited after the store.
        if (result_.isNull()) result_ = const_cast<PCC::CCatalogFolder*>(folder.get());
        return;
    }
    parent_ = const_cast<PCC::CCatalogFolder*>(folder.get());
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    BTI::CMutexLock lock(factory->getMutex());
    if (properties_.isNull()) return;
    factory->unloadChildren();
    PCC::NodePtr child = parent_->findChild(name_);
    if (child.isNull()) return;
    PARI::IParameterSet::CIterator it;
    for (properties_->begin(it); properties_->isValid(it);) {
        PARI::CParameter* parameter = properties_->PARI::IParameterSet::getNext(it);
        if (parameter == nullptr) continue;
        TQX_CHECK(parameter->getId() != PCC::TQX_CATALOG_NODE_NAME);
        child->setProperty(MMU::CRcPtr<PARI::CParameter>(parameter));
    }
    if (factory->storeChildren()) child->acceptConst(this);
}

}  // namespace SDD
