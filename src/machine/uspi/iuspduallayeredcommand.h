#pragma once
// The stitch command handed to the stitch execution: needle position, fabric
// feed and kind of one stitch. Counts its own references.
#include <cstdint>

#include "mmu/crcptr.h"

namespace USPI {

class IUspDualLayeredCommand {
public:
    enum EType : int32_t {
        eSewDualLayered = 10,
        eMoveDualLayered = 11,
        eSewDualLayeredAbsoluteCoord = 20,
        eSewDualLayeredRelativeCoord = 21,
        eMoveDualLayeredAbsoluteCoord = 30,
    };

    virtual ~IUspDualLayeredCommand();
    virtual void addRef() = 0;
    // A copy holding one reference (taken by the returned pointer).
    virtual MMU::CRcPtr<IUspDualLayeredCommand> clone() const = 0;
    virtual double getAbsoluteX() const = 0;
    virtual double getAngle() const = 0;
    virtual int32_t getBreakCode() const = 0;
    virtual double getFabricFeedX() const = 0;
    virtual double getFabricFeedY() const = 0;
    virtual float getFloatValue1() const = 0;
    virtual float getFloatValue2() const = 0;
    virtual bool getIsFading() const = 0;
    virtual bool getIsJoined() const = 0;
    // Made again after a rewind to it: handed out, and its length counted, before.
    // A copy is not marked.
    virtual bool getIsRetaken() const = 0;
    virtual double getNominalAbsoluteX() const = 0;
    virtual float getStoredValue() const = 0;
    virtual int32_t getType() const = 0;
    virtual double getXRelative() const = 0;
    virtual void release() = 0;
    virtual IUspDualLayeredCommand& setAbsoluteX(double x) = 0;
    virtual IUspDualLayeredCommand& setAngle(double angle) = 0;
    virtual IUspDualLayeredCommand& setBreakCode(int32_t code) = 0;
    virtual IUspDualLayeredCommand& setFabricFeedX(double ffx) = 0;
    virtual IUspDualLayeredCommand& setFabricFeedY(double ffy) = 0;
    virtual IUspDualLayeredCommand& setIsFading(bool fading) = 0;
    virtual IUspDualLayeredCommand& setIsRetaken(bool retaken) = 0;
    virtual IUspDualLayeredCommand& setNominalAbsoluteX(double x) = 0;
    virtual IUspDualLayeredCommand& setStoredValue(float value) = 0;
    virtual IUspDualLayeredCommand& setType(int32_t type) = 0;
    virtual IUspDualLayeredCommand& setXRelative(double x) = 0;

    void addReference() { addRef(); }
};

using RcDualLayeredCommandPtr = MMU::CRcPtr<IUspDualLayeredCommand>;

}  // namespace USPI
