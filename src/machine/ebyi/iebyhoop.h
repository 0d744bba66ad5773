#pragma once
// The machine-side hoop: its geometry and the attached hoop type. One
// process-wide instance, published by the embroidery manager.
#include <cstdint>

namespace EBYI {

class IEbyHoop {
public:
    virtual ~IEbyHoop() = default;
    virtual int32_t getStartPointOffsetX() = 0;
    virtual int32_t getStartPointOffsetY() = 0;
    virtual int32_t getBobbinChangeX() = 0;
    virtual int32_t getBobbinChangeY() = 0;
    virtual int32_t getHoopType() = 0;
    virtual bool isPositionInHoop(int32_t hoopType, int32_t x, int32_t y) = 0;
    virtual bool isPositionInAttachedHoop(int32_t x, int32_t y) = 0;
    virtual bool isPositionInBaseHoop(int32_t x, int32_t y) = 0;
    virtual int32_t getHoopCentreX() = 0;
    virtual int32_t getHoopCentreY() = 0;
    virtual int32_t getStartPointX() = 0;
    virtual int32_t getStartPointY() = 0;
    virtual bool isHoopAttached() = 0;
    virtual int32_t checkPositionInHoop6(int32_t x, int32_t y) = 0;
    virtual int32_t getDefinedPosition6X() { return 0; }
    virtual int32_t getDefinedPosition6Y() { return 0; }
    virtual int32_t getHoopCentreX2() = 0;
    virtual int32_t getHoopCentreY2() = 0;
    virtual void setHoopType(int32_t hoopType) = 0;

    // Fatal for null and for a second hoop.
    static void setInstance(IEbyHoop* hoop);
    static IEbyHoop* getInstance();  // null until the embroidery manager published one
    // Tests only: forgets the hoop (not deleted).
    static void clearInstanceForTest();
};

}  // namespace EBYI
