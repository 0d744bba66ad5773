#include "fsai/iarchiveaccess.h"

#include <atomic>

namespace FSAI {

namespace {
std::atomic<IArchiveAccess::Creator> g_creators[IArchiveAccess::eKindCount];
}  // namespace

bool IArchiveAccess::patchObjectIds(uint16_t, const ObjectIdPairs&) { return false; }

void IArchiveAccess::registerCreator(int32_t kind, Creator creator) {
    if (kind < 0 || kind >= eKindCount) return;
    g_creators[kind].store(creator);
}

IArchiveAccess* IArchiveAccess::create(int32_t kind, const std::string& name) {
    if (kind < 0 || kind >= eKindCount) return nullptr;
    Creator c = g_creators[kind].load();
    return c ? c(name) : nullptr;
}

}  // namespace FSAI
