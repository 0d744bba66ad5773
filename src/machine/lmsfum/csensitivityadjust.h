#pragma once
// Sets the sensitivities of the sensor's two channels (analog outputs
// "aoLmsChannelA", "aoLmsChannelB") and switches its filter circuit
// ("doLmsFilter"). An output that does not exist is reported once when the
// relations are resolved and skipped from then on.
#include <cstdint>

#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IAnalogOutput;
class IDigitalOutput;
}  // namespace IOPI

namespace LMSFum {

class CLMSFumConfiguration;

class CSensitivityAdjust {
public:
    static constexpr const char* kFilter = "doLmsFilter";
    static constexpr const char* kChannelA = "aoLmsChannelA";
    static constexpr const char* kChannelB = "aoLmsChannelB";

    CSensitivityAdjust() = default;
    virtual ~CSensitivityAdjust() = default;

    // False only without an IO-point manager.
    virtual bool resolveRelations();
    // Takes the calibrated sensitivities as the initial ones.
    void setConfiguration(const CLMSFumConfiguration& configuration);
    // Sets both channels to their initial sensitivity and the filter off; a
    // failed output fails the token; different upper ends of the channels are fatal.
    void doInitialize(SYMI::CConfirmationTokenPtr token);

    // The value goes to the output unchanged.
    bool setSensitivityA(int32_t value);
    bool setSensitivityB(int32_t value);
    int32_t getMaxSensitivity() const { return maxSensitivity_; }
    bool filterOn();
    bool filterOff();

private:
    int32_t maxSensitivity_ = 0;
    int32_t initialSensitivityA_ = 0;
    int32_t initialSensitivityB_ = 0;
    IOPI::IDigitalOutput* filter_ = nullptr;
    IOPI::IAnalogOutput* channelA_ = nullptr;
    IOPI::IAnalogOutput* channelB_ = nullptr;
};

}  // namespace LMSFum
