/*
 * Streams no attributes, because the request carries no data of its own.
 */
#include "pari/cmsgparsaveparametersettings.h"

namespace PARI {

void CMsgPARSaveParameterSettings::describeAttributes(SERI::ISerContext&) {}

}  // namespace PARI
