#include "ums/cspeeddistancemanager.h"

#include "seri/attributes.h"

namespace UMS {

void CSpeedDistanceManager::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "MaxSpeed", maxSpeed_);
}

}  // namespace UMS
