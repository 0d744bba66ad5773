#include "seri/icomplextypefactory.h"

namespace SERI {

IComplexTypeFactory::~IComplexTypeFactory() = default;

}  // namespace SERI
