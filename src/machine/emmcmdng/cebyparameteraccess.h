#pragma once
// Getters of the embroidery and platform parameters the module objects read:
// each answers the last published value (effective at the temporary layer),
// or its default when none was published. Limits are answered only once a
// value was published. One instance, made on first use from any thread.
#include <cstdint>
#include <string>

namespace EMMCmdNG {

class CEbyParameterAccess {
public:
    static CEbyParameterAccess* getInstance();
    static void deleteInstance();

    int32_t getSpeedLimit() const;
    int32_t getSpeedLimitMax() const;
    int32_t getSpeedLimitMin() const;
    int32_t getSliderPosition() const;
    int32_t getSliderPositionMax() const;
    bool isDraftModeEnabled() const;
    bool isEnduranceTestActive() const;
    double getThreadTension() const;
    int32_t getCorrectionOffsetX() const;
    int32_t getCorrectionOffsetY() const;
    // Basting stitches are inserted while in the first layer (last stitching
    // status "LayerIndex" 0) when their parameter is above 0.
    bool insertBastingStitches() const;

    // The last published value of the parameter as a whole number, or the default.
    static int32_t readLong(int32_t id, int32_t defaultValue);
    // Whether the parameter has a published text value; it goes into value.
    static bool readString(int32_t id, std::string& value);
    static bool readBoolValue(int32_t id, bool defaultValue);

private:
    CEbyParameterAccess() = default;
};

}  // namespace EMMCmdNG
