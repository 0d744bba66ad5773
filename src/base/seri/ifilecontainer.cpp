#include "seri/ifilecontainer.h"

#include <list>

#include "fsai/ireader.h"
#include "seri/cutilities.h"
#include "fatal/assertionfailed.h"

namespace SERI {

IFileContainer::CFactory& IFileContainer::CFactory::getInstance() {
    static CFactory instance;
    return instance;
}

std::string IFileContainer::CFactory::typeOf(const std::string& path) {
    std::string lower = path;
    CUtilities::toLower(lower);
    std::list<std::string> pieces;
    if (CUtilities::split(lower, ".", pieces)) return pieces.back();
    return lower;
}

void IFileContainer::CFactory::registerContainerType(const std::string& typeName, OpenFunction open,
                                                     ReleaseFunction release) {
    std::string type = typeName;
    CUtilities::toLower(type);
    TQX_CHECK(openFunctions_.find(type) == openFunctions_.end());
    openFunctions_[type] = open;
    releaseFunctions_[type] = release;
}

void IFileContainer::CFactory::release(const std::string& path) {
    if (path.empty()) {
        for (auto& entry : releaseFunctions_)
            if (entry.second != nullptr) entry.second(path.c_str());
        return;
    }
    auto it = releaseFunctions_.find(typeOf(path));
    if (it != releaseFunctions_.end() && it->second != nullptr) it->second(path.c_str());
}

MMU::CGenericRcPtr<IFileContainer> IFileContainer::CFactory::openContainer(const std::string& archivePath) {
    auto it = openFunctions_.find(typeOf(archivePath));
    if (it == openFunctions_.end() || it->second == nullptr) return MMU::CGenericRcPtr<IFileContainer>();
    MMU::CGenericRcPtr<IFileContainer> container = it->second(archivePath.c_str());
    if (!container.isNull() && !container->open()) return MMU::CGenericRcPtr<IFileContainer>();
    return container;
}

MMU::CGenericRcPtr<FSAI::IReader> IFileContainer::CFactory::open(const std::string& combinedPath) {
    std::list<std::string> pieces;
    if (!CUtilities::split(combinedPath, "|", pieces)) return MMU::CGenericRcPtr<FSAI::IReader>();
    MMU::CGenericRcPtr<IFileContainer> container = openContainer(pieces.front());
    if (container.isNull()) return MMU::CGenericRcPtr<FSAI::IReader>();
    std::string member;
    for (auto it = std::next(pieces.begin()); it != pieces.end(); ++it) member += *it;
    return container->openReader(member.c_str());
}

}  // namespace SERI
