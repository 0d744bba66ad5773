/*
 * Declares a stitch command that keeps position, feeds, angle and flags as plain values and counts
 * its own references. Commands are meant to be held through the counting pointer that create and
 * clone return, not deleted directly, since release decides when the object ends. The getters and
 * most setters implement the interface, so users can work without knowing this class.
 */
#pragma once
// The dual-layered stitch command, from its own paged pool.
#include <cstddef>
#include <cstdint>

#include "uspi/iuspduallayeredcommand.h"

namespace USP {

class CUspDualLayeredCommand : public USPI::IUspDualLayeredCommand {
public:
    CUspDualLayeredCommand(int32_t type, double absoluteX, double relativeX, double ffy, double ffx, double angle,
                           bool joined);
    ~CUspDualLayeredCommand() override;
    CUspDualLayeredCommand& operator=(const CUspDualLayeredCommand&) = delete;

    static USPI::RcDualLayeredCommandPtr create(int32_t type, double absoluteX, double relativeX, double ffy,
                                                double ffx, double angle, bool joined);

    void addRef() override;
    USPI::RcDualLayeredCommandPtr clone() const override;
    double getAbsoluteX() const override { return myAbsoluteX; }
    double getAngle() const override { return myAngle; }
    int32_t getBreakCode() const override { return myBreakCode; }
    double getFabricFeedX() const override { return myFabricFeedX; }
    double getFabricFeedY() const override { return myFabricFeedY; }
    float getFloatValue1() const override { return myFloatValue1; }
    float getFloatValue2() const override { return myFloatValue2; }
    bool getIsFading() const override { return myIsFading; }
    bool getIsJoined() const override { return myIsJoined; }
    bool getIsRetaken() const override { return myIsRetaken; }
    double getNominalAbsoluteX() const override { return myNominalAbsoluteX; }
    float getStoredValue() const override { return myStoredValue; }
    int32_t getType() const override { return myType; }
    double getXRelative() const override { return myXRelative; }
    void release() override;
    IUspDualLayeredCommand& setAbsoluteX(double x) override;
    IUspDualLayeredCommand& setAngle(double angle) override;
    IUspDualLayeredCommand& setBreakCode(int32_t code) override;
    IUspDualLayeredCommand& setFabricFeedX(double ffx) override;
    IUspDualLayeredCommand& setFabricFeedY(double ffy) override;
    IUspDualLayeredCommand& setIsFading(bool fading) override;
    IUspDualLayeredCommand& setIsRetaken(bool retaken) override;
    IUspDualLayeredCommand& setNominalAbsoluteX(double x) override;
    IUspDualLayeredCommand& setStoredValue(float value) override;
    IUspDualLayeredCommand& setType(int32_t type) override;
    IUspDualLayeredCommand& setXRelative(double x) override;
    // Returns the concrete class, where the other setters return the interface; this matters for
    // what can be called next in a chain.
    CUspDualLayeredCommand& setIsJoined(bool joined);

    int32_t getRefCount() const { return myRefCount; }

    // Replaces allocation for single objects only; an array of commands would bypass the pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    // Private, so a copy is made through clone and arrives in a counting pointer. The count is not
    // taken over: a copy starts with no references of its own.
    CUspDualLayeredCommand(const CUspDualLayeredCommand& other);

    double myAbsoluteX;
    double myAngle = 0.0;
    int32_t myBreakCode = 0;
    double myFabricFeedX;
    double myFabricFeedY;
    float myFloatValue1 = 0.0F;
    float myFloatValue2 = 0.0F;
    bool myIsFading = false;
    bool myIsJoined = false;
    bool myIsRetaken = false;
    // The public constructor overwrites this default with the absolute X, and a copy takes the
    // value of its source.
    double myNominalAbsoluteX = 0.0;
    // Not a constructor parameter: it stays -1 until setStoredValue is called.
    float myStoredValue = -1.0F;
    int32_t myType;
    double myXRelative;
    // Starts at 0, so a new command needs an addRef before its first release, which otherwise
    // fails its check.
    int16_t myRefCount = 0;
};

}  // namespace USP
