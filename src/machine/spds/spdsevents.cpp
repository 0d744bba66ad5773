/*
 * Deletes a datagram nobody took; after take the pointer is null and nothing happens.
 */
#include "spds/spdsevents.h"

#include "spds/cspddatagramm.h"

namespace SPDS {

evSPDSend::~evSPDSend() { delete datagram; }

}  // namespace SPDS
