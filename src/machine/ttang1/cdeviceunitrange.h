#pragma once
// The step positions the tension stepper may take: the configured limits,
// narrowed by the range the calibration stored in parameters. A calibrated
// limit outside the configured one is written back once per new value.
#include <cstdint>
#include <limits>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "seri/icomplextype.h"

namespace TTANG1 {

class CDeviceUnitRange : public SERI::IComplexType,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                         public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr const char* kClassName = "TTA_DeviceUnitRange";
    enum : int32_t { kCalibratedMin = 375, kCalibratedMax = 376, kCalibrationDone = 377 };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    int32_t getMax();
    int32_t getMin();
    // Limits the position into [getMin, getMax]; true when it was unchanged.
    bool clamp(int32_t& position);
    int32_t getSpan() const { return max_ - min_; }

private:
    int32_t limit(int32_t configured, int32_t id, int32_t& lastCalibrated, bool upper);

    int32_t max_ = 0;
    int32_t lastMax_ = std::numeric_limits<int32_t>::max();
    int32_t min_ = 0;
    int32_t lastMin_ = std::numeric_limits<int32_t>::min();
    uint16_t objectId_ = 1;
};

}  // namespace TTANG1
