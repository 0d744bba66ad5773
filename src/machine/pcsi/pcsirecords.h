#pragma once
// The records of one control step: the measurement, the thickness result and
// the inputs and results of the pressure setting and the pressure controller.
// Pressures are millinewtons, positions, distances and thicknesses millimetres.
#include <cstdint>

namespace PCSI {

struct CPCSFabricThicknessInput {
    float position = 0.0f;  // stepper position
    bool steadySample = false;
    float distance = 0.0f;  // measured foot distance
    bool positionInvalid = false;
    int64_t timeStamp = 0;
    float angle = 0.0f;  // main shaft, degrees
    int32_t speed = 0;   // main shaft, rpm

    // Takes the time stamp itself.
    void fill(float distance, int32_t speed, float angle, bool steadySample, float position, bool positionInvalid);
};

struct CPCSFabricThicknessResult {
    float position = 0.0f;
    bool measured = false;
    float calculatedThickness = 0.0f;
    float steadyThickness = 0.0f;
    bool positionInvalid = false;
    int64_t timeStamp = 0;
    int32_t speed = 0;

    void fill(const CPCSFabricThicknessInput& input, float steady, float calculated, bool measured);
};

struct CPCSPressureSettingInput : CPCSFabricThicknessResult {
    int32_t nominalPressure = 0;

    void fill(int32_t nominal, const CPCSFabricThicknessResult& thickness);
};

struct CPCSPressureSettingResult {
    int32_t requiredPressure = 0;
};

struct CPCSPressureControllerInput : CPCSFabricThicknessResult {
    int32_t requiredPressure = 0;

    void fill(int32_t required, const CPCSFabricThicknessResult& thickness);
};

struct CPCSPressureControllerResult {
    float newPosition = 0.0f;
};

}  // namespace PCSI
