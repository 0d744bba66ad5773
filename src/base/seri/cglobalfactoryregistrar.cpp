/*
 * Turns the construction of an object into one registration, refusing a null creator because
 * create() calls the stored pointer directly.
 */
#include "seri/cglobalfactoryregistrar.h"

#include "fatal/assertionfailed.h"

namespace SERI {

CGlobalFactoryRegistrar::CGlobalFactoryRegistrar(const std::string& className, CGlobalFactory::Creator creator) {
    TQX_CHECK(creator != nullptr);
    CGlobalFactory::registerCreator(CGlobalFactory::getInstance(), className, creator);
}

}  // namespace SERI
