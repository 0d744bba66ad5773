/*
 * Forwards registration and creation to the one CArchiveAccessFactory, so callers need only this
 * interface; an archive that does not override patchObjectIds refuses it.
 */
#include "fsai/iarchiveaccess.h"

#include "fsai/carchiveaccessfactory.h"

namespace FSAI {

bool IArchiveAccess::patchObjectIds(uint16_t, const ObjectIdPairs&) { return false; }

void IArchiveAccess::registerCreator(int32_t kind, Creator creator) {
    CArchiveAccessFactory::getInstance().registerCreator(kind, creator);
}

IArchiveAccess* IArchiveAccess::create(int32_t kind, const std::string& name) {
    return CArchiveAccessFactory::getInstance().create(kind, name);
}

}  // namespace FSAI
