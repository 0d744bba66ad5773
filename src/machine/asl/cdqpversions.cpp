#include "asl/cdqpversions.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace ASL {

namespace {

MMU::CRcPtrConst<PARI::CParameter> parameter(int32_t id, PARI::CVariant* value) {
    return MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value));
}

}  // namespace

void CDqpVersions::publish(std::string& member, const std::string& value, int32_t id) {
    member = value;
    send(parameter(id, new PARI::CVariant(value)));
}

void CDqpVersions::setResolutionX(float value) {
    resolutionX_ = value;
    send(parameter(DQP_SENSORRESOLUTION_X, new PARI::CVariant(value)));
}

void CDqpVersions::setResolutionY(float value) {
    resolutionY_ = value;
    send(parameter(DQP_SENSORRESOLUTION_Y, new PARI::CVariant(value)));
}

void CDqpVersions::reset() {
    setSerialNumber("");
    setChassisNumber("");
    setProductionDate("");
    setBootloaderVersion("");
    setApplicationVersion("");
    setResolutionX(0.0f);
    setResolutionY(0.0f);
    setHardwareRevision("");
}

}  // namespace ASL
