#pragma once
// A straight line through two configured points, flat outside them:
// the start y below the start x, the end y from the end x on.
#include <cstdint>

#include "seri/icomplextype.h"

namespace TTANG1 {

class CTwoPointLinearEquation : public SERI::IComplexType {
public:
    struct Names {
        const char* xStart;
        const char* yStart;
        const char* xEnd;
        const char* yEnd;
    };

    CTwoPointLinearEquation();

    const char* getClassName() override { return "CTwoPointLinearEquation"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    double evaluate(double x) const;
    // From the two points; equal x keeps the slope.
    void updateSlope();
    // After the owner has read the configuration.
    virtual void afterRead() { updateSlope(); }
    void set(double xStart, double yStart, double xEnd, double yEnd);

protected:
    explicit CTwoPointLinearEquation(const Names& names);

    double slope_ = 1.0;
    double xStart_ = 0.0;
    double yStart_ = 0.0;
    double xEnd_ = 0.0;
    double yEnd_ = 0.0;

private:
    Names names_;
    uint16_t objectId_ = 1;
};

// Working-point factor over the reference tension.
class CDynamicWorkingPoint : public CTwoPointLinearEquation {
public:
    CDynamicWorkingPoint();
    double getFactor(double tension) const { return evaluate(tension); }
};

// Tension offset over the speed.
class CDynamicSpeedOffset : public CTwoPointLinearEquation {
public:
    CDynamicSpeedOffset();
    double getOffset(double speed) const { return evaluate(speed); }
};

// Tension factor over the speed; its start factor follows the working point.
class CDynamicSpeedFactor : public CTwoPointLinearEquation {
public:
    CDynamicSpeedFactor();
    double getFactor(double speed) const { return evaluate(speed); }
    void afterRead() override;
    // A change above 0.01 scales the start factor by the working-point factor.
    void setWorkingPointFactor(double factor);

private:
    double configuredStart_ = 0.0;
    double lastWorkingPoint_ = 0.0;
};

// Tension offset over the needle position X (mm).
class CDynamicLMROffset : public CTwoPointLinearEquation {
public:
    CDynamicLMROffset();
    double getOffset(double needleMm) const { return evaluate(needleMm); }
    double getRangeOffset(double a, double b) const;
};

}  // namespace TTANG1
