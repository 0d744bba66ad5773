/*
 * Keeps creator functions in a table of atomic slots indexed by archive kind, which registration
 * objects fill and create looks up.
 */
#include "fsai/carchiveaccessfactory.h"

namespace FSAI {

CArchiveAccessFactory::CRegistration::CRegistration(int32_t kind, Creator creator) {
    CArchiveAccessFactory::getInstance().registerCreator(kind, creator);
}

CArchiveAccessFactory& CArchiveAccessFactory::getInstance() {
    // Being local to the function, it is built at the first call, so registration objects in other
    // source files can use it during static initialisation whatever their order.
    static CArchiveAccessFactory factory;
    return factory;
}

void CArchiveAccessFactory::registerCreator(int32_t kind, Creator creator) {
    if (kind < 0 || kind >= IArchiveAccess::eKindCount) return;
    creators_[kind].store(creator);
}

IArchiveAccess* CArchiveAccessFactory::create(int32_t kind, const std::string& name) const {
    if (kind < 0 || kind >= IArchiveAccess::eKindCount) return nullptr;
    const Creator creator = creators_[kind].load();
    return creator ? creator(name) : nullptr;
}

}  // namespace FSAI
