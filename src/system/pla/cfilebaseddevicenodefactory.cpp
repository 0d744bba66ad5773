#include "pla/cfilebaseddevicenodefactory.h"

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pla/platrace.h"
#include "sddi/nodenames.h"

namespace PLA {

namespace {
// The file is one of the program's own: refused with an Error line.
bool refusedAsOwn(const std::string& name) {
    if (!FSAI::IAbstractFactory::isOwnFile(name)) return false;
    trace(TCSI::TL_ERROR, "\"" + name + "\" belongs to the program; refused");
    return true;
}
}  // namespace

bool CFileBasedDeviceNodeFactory::isUsableName(const std::string& name) {
    return SDDI::isValidNodeName(name) && !refusedAsOwn(name);
}

CInternalCatalogNodeFactory* CFileBasedDeviceNodeFactory::newFactory(SDDI::CNodeProperties* filter,
                                                                     CInternalStorage* storage) {
    return new CFileBasedDeviceNodeFactory(filter, storage);
}

PCC::NodePtr CFileBasedDeviceNodeFactory::createEntry(const std::string& name) {
    PARI::CReadParamSet none;
    return createEntryWithProperties(name, none);
}

PCC::NodePtr CFileBasedDeviceNodeFactory::createEntryWithProperties(const std::string& name,
                                                                    const PARI::IParameterSet& properties) {
    BTI::CMutexLock lock(getMutex());
    if (!isUsableName(name) || containsName(name)) return {};
    PCC::NodePtr entry(new PCC::CCatalogEntry(name, getFolder()));
    PARI::IParameterSet::CIterator it;
    for (properties.begin(it); properties.isValid(it);) {
        PARI::CParameter* p = properties.getNext(it);
        if (p == nullptr) continue;
        if (p->getId() == PCC::TQX_CATALOG_IS_READ_ONLY) {
            const PARI::CVariant* value = p->getValue(PARI::CParameter::TEMP, true);
            entry->setReadOnly(value != nullptr && value->asBool());
        } else {
            entry->setProperty(MMU::CRcPtr<PARI::CParameter>(p));
        }
    }
    addChild(entry.get());
    if (!storeChildren()) return {};
    return entry;
}

bool CFileBasedDeviceNodeFactory::deleteEntry(const std::string& name) {
    BTI::CMutexLock lock(getMutex());
    loadList();
    PCC::CCatalogNode* entry = findEntry(name);
    if (entry != nullptr) {
        if (refusedAsOwn(name)) return false;
        FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
        TQX_CHECK(files != nullptr);
        if (!files->deleteFile(name))
            trace(TCSI::TL_ERROR, "CFileBasedDeviceNodeFactory::removeEntry: " + name + " failed");
        for (auto it = children().begin(); it != children().end(); ++it) {
            if (*it != entry) continue;
            children().erase(it);
            entry->release();
            break;
        }
    }
    return storeChildren();
}

bool CFileBasedDeviceNodeFactory::renameNode(PCC::CCatalogNode* node, const std::string& newName) {
    BTI::CMutexLock lock(getMutex());
    TQX_CHECK(node != nullptr);
    if (!isUsableName(newName) || refusedAsOwn(node->getName())) return false;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    if (!files->moveFile(node->getName(), newName)) return false;
    node->setName(newName);
    return true;
}

}  // namespace PLA
