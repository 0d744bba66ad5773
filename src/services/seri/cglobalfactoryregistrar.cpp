#include "seri/cglobalfactoryregistrar.h"

#include "tcsi/assertionfailed.h"

namespace SERI {

CGlobalFactoryRegistrar::CGlobalFactoryRegistrar(const std::string& className, CGlobalFactory::Creator creator) {
    TQX_CHECK(creator != nullptr, "seri\\defaultconfig\\cglobalfactoryregistrar");
    CGlobalFactory::registerCreator(CGlobalFactory::getInstance(), className, creator);
}

}  // namespace SERI
