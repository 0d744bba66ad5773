#include "sdd/centrychange.h"

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/nodenames.h"

namespace SDD {

PCC::NodePtr CEntryChange::change(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties) {
    result_ = nullptr;
    parent_ = nullptr;
    TQX_CHECK(!entry.isNull());
    name_ = entry->getName();
    properties_ = properties;
    PCC::CCatalogFolder* parent = entry->getParentFolder();
    TQX_CHECK(parent != nullptr);
    parent->acceptConst(this);
    return result_;
}

void CEntryChange::visitEntry(const PCC::NodeConstPtr& entry) {
    if (result_.isNull()) result_ = const_cast<PCC::CCatalogNode*>(entry.get());
}

void CEntryChange::visitFolder(const PCC::FolderConstPtr& folder) {
    if (!parent_.isNull()) return;
    TQX_CHECK(!folder.isNull());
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
        if (parameter->getId() == PCC::TQX_CATALOG_NODE_NAME) {
            const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
            const std::string newName = value != nullptr ? value->asString() : std::string();
            // A new name is one name of the folder, never a path.
            if (!SDDI::isValidNodeName(newName) || !factory->renameNode(child.get(), newName)) return;
        } else {
            child->setProperty(MMU::CRcPtr<PARI::CParameter>(parameter));
        }
    }
    if (factory->storeChildren()) child->acceptConst(this);
}

}  // namespace SDD
