/*
 * Compiles the optional attribute once for each type the header declares extern; the two lists
 * must agree.
 */
#include "seri/csimpleoptionalattribute.h"

namespace SERI {

template class CSimpleOptionalAttribute<bool>;
template class CSimpleOptionalAttribute<int32_t>;
template class CSimpleOptionalAttribute<uint32_t>;
template class CSimpleOptionalAttribute<float>;
template class CSimpleOptionalAttribute<std::string>;

}  // namespace SERI
