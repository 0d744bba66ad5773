#pragma once
// The identity of an emulated IO point: its "PointId" and "Description", and
// its registration with the IO-point manager.
#include <cstdint>
#include <string>

namespace IOPI {
class IIOPoint;
}
namespace SERI {
class ISerContext;
}

namespace PFE {

class CExpression;

class CIOPoint {
public:
    CIOPoint() = default;
    virtual ~CIOPoint() = default;

    // Lists "PointId" and "Description"; nothing in the system calls it.
    virtual void describeAttributes(SERI::ISerContext& context);
    virtual bool stop() { return true; }
    virtual bool start() { return true; }
    // "PointId" (only while the id is empty) and "Description"; fatal when missing.
    virtual void readAttributes(CExpression& expression);
    virtual bool initialize() { return true; }

    // Registers the point under its id when an IO-point manager exists.
    void registerIOPoint(IOPI::IIOPoint* point);
    void setPointId(const std::string& id) { pointId_ = id; }
    const std::string& getPointId() const { return pointId_; }
    const std::string& getDescriptionText() const { return description_; }

    // A value as a point reads it: truncated toward zero to 32 bits, NaN as 0,
    // beyond the 32-bit range saturated; negative values as their unsigned image.
    static uint32_t toUnsigned(double value);
    static int32_t toInt(double value);

private:
    std::string pointId_;
    std::string description_;
};

}  // namespace PFE
