/*
 * Holds the single instantiation of each type that the header declares extern; a type missing here
 * would fail to link.
 */
#include "seri/csimpleattribute.h"

namespace SERI {

template class CSimpleAttribute<bool>;
template class CSimpleAttribute<int16_t>;
template class CSimpleAttribute<uint16_t>;
template class CSimpleAttribute<int32_t>;
template class CSimpleAttribute<uint32_t>;
template class CSimpleAttribute<float>;
template class CSimpleAttribute<double>;
template class CSimpleAttribute<std::string>;

}  // namespace SERI
