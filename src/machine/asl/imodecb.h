#pragma once
// The answer to a stitch-regulator mode query: exactly one operation per query.
namespace ASL {

class IModeCB {
public:
    virtual ~IModeCB() = default;
    virtual void isModeChanging() = 0;
    virtual void isStitchRegulatorMode() = 0;
    virtual void isTestDqpSensorMode() = 0;
};

}  // namespace ASL
