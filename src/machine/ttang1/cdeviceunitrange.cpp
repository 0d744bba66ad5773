#include "ttang1/cdeviceunitrange.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "ttang1/parametervalues.h"

namespace TTANG1 {

void CDeviceUnitRange::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Min", min_);
    SERI::addAttribute(context, "Max", max_);
}

int32_t CDeviceUnitRange::limit(int32_t configured, int32_t id, int32_t& lastCalibrated, bool upper) {
    const std::optional<bool> done = publishedBool(kCalibrationDone);
    const std::optional<int32_t> calibrated = publishedLong(id);
    if (!done || !*done || !calibrated) return configured;
    const int32_t v = *calibrated;
    int32_t result = v;
    if (upper ? configured < v : v < configured) {
        result = configured;
        if (v != lastCalibrated) {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(configured))));
            PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
        }
    }
    lastCalibrated = v;
    return result;
}

int32_t CDeviceUnitRange::getMax() { return limit(max_, kCalibratedMax, lastMax_, true); }
int32_t CDeviceUnitRange::getMin() { return limit(min_, kCalibratedMin, lastMin_, false); }

bool CDeviceUnitRange::clamp(int32_t& position) {
    const int32_t max = getMax();
    const int32_t min = getMin();
    const int32_t original = position;
    if (position > max) position = max;
    if (position < min) position = min;
    return position == original;
}

}  // namespace TTANG1
