#pragma once
// Main-shaft angles at which a module move may start and must end
// ("EMM_EFSignalUtility").
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace EMMCmd {

class CEfSignalUtility : public SERI::IComplexType {
public:
    const char* getClassName() override { return "EMM_EFSignalUtility"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    // atan2 in degrees, 0 to 360.
    virtual double getMoveDirection(double dx, double dy);
    virtual double getDirectionCorrection(double dx, double dy);

    // The base angle less the turn during the lead time, on the next step of
    // the 2.5 degree grid, not below the move-enable window's start.
    double getEfReleaseAngle(double rpm, double leadTimeMs, double baseAngle);
    // The speed at which the shaft turns from the release angle to the reduced
    // stop angle in the move time; the minimum speed for a move time of 0 or
    // less and for a window that is missing or 1 step long or shorter.
    int32_t getSpeedForRelease(double releaseAngle, int32_t moveTimeMs);
    // 0 for a frequency that is not above 0.
    static int32_t getMoveTimeMs(double distance, double accelerationSteps, double decelerationSteps, double frequency,
                                 double rampTime);
    static double getLeadTime(double x, double x3, double x2, double x1, double c);
    static double getFastLeadTime(double x);
    // By the fabric thickness; empty while it has no value.
    std::string getMoveEnabledWindowName();
    // The window's edge steps times 2.5; 0 for a missing window. The stop of a
    // window through top dead centre counts in the next turn (130 -> 490).
    double getWindowStartAngle(const std::string& name);
    double getWindowStopAngle(const std::string& name);

    double correctionFactor = 0.5;
    double efStopAngleReduction = 0.0;
    int32_t offsetAngle = 30;

private:
    // Whether the window is usable; a missing or too short window is traced once per name.
    bool checkWindow(const std::string& name);
    bool reported_ = false;
    std::string reportedWindow_;
};

}  // namespace EMMCmd
