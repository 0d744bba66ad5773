#include "pla/cclasscatalog.h"

#include <cstdio>

#include "pla/cclassclass.h"
#include "pla/cflashfilearchive.h"
#include "pla/cstoragehandler.h"
#include "ver/cversioninfo.h"

namespace PLA {

std::string CClassCatalog::getVersionString() { return VER::CVersionInfo::application().toString(); }

CClassCatalog::CClassCatalog() : archive_(std::make_unique<CFlashFileArchive>(CStorageHandler::CATALOG_ARCHIVE)) {
    load();
}

CClassCatalog::~CClassCatalog() {
    for (IClassClass* c : classList_) delete c;
}

void CClassCatalog::load() {
    CStorageHandler::setImportPrefix(getVersionString() + "_");
    for (IClassClass* c : classList_) delete c;
    classList_.clear();
    CStorageHandler::CCatalogLoader loader(&classList_);
    CClassClass catalog(nullptr, 1, "CLASS_CATALOG", CStorageHandler::CATALOG_ARCHIVE,
                        CStorageHandler::getImportPrefix(), ".xml");
    catalog.setArchive(archive_.get());
    SERI::IComplexType* object = &loader;
    catalog.loadObject(object, 1, &loader, nullptr);
}

IClassClass* CClassCatalog::findClass(const std::string& name) const { return IClassClass::findIn(classList_, name); }

}  // namespace PLA
