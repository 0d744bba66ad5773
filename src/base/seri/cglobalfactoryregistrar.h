#pragma once
// Registers a creator with the global factory from a static object.
#include <string>

#include "seri/cglobalfactory.h"

namespace SERI {

class CGlobalFactoryRegistrar {
public:
    CGlobalFactoryRegistrar(const std::string& className, CGlobalFactory::Creator creator);
};

}  // namespace SERI
