/*
 * Gives the serialization context both numbers of a table row by name, the sensor before the id.
 */
#include "pfrkelto2/csensor2id.h"

#include "seri/attributes.h"

namespace PFRKelto2 {

void CSensor2Id::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Sensor", sensor_);
    SERI::addAttribute(context, "Id", opticId_);
}

}  // namespace PFRKelto2
