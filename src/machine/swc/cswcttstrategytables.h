/*
 * Splits four strategies into two families. The stitch-keyed pair shares a concrete base that owns
 * both tables, a pointer to the active one and the scale tracking, so those subclasses add
 * behaviour but no state. The directional pair stands behind an abstract interface with loadTables
 * and notifyDirectionChanged, which lets a caller hold either one through the same pointer. Each
 * directional class owns its own data.
 */
#pragma once
// The table-driven thread-tension strategies: the regular practical stitch
// (tension from stitch width and length, keeping the user's deviation) and
// the offset-x strategy (emphasis from the sideways offset and stitch length),
// and the two directional-sewing strategies (emphasis by the sewing direction).
#include <array>
#include <cstdint>
#include <memory>

#include "seri/icomplextype.h"
#include "swc/cswcthreadtensiontables.h"
#include "swc/iswcthreadtensionstrategy.h"

namespace PDU {
class CValueCorrection;
}

namespace SWC {

class CSwcTTShifterTwoKeyStrategy : public SERI::IComplexType, public ISwcThreadTensionShifter {
public:
    CSwcTTShifterTwoKeyStrategy(ISwcThreadTensionContext& context, const char* className);
    const char* getClassName() override { return className_; }
    // The empty body means this class itself hands no attributes to the serialization context,
    // neither tables nor scales.
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool loadTables();
    void setActiveTable(ISwcThreadTensionTable* table);
    // The overloads differ by the number of keys. All arguments are non-const references, so
    // callers need double variables, and a key may come back changed.
    virtual bool getCorrespondingThreadTensionValue(double& key1, double& key2, double& value);
    virtual bool getCorrespondingThreadTensionValue(double& key, double& value);
    virtual void reservedOperation();
    CSwcFakedTwoDimensionTable& getTwoDimensionTable() { return myTwoDimensionTable; }

protected:
    bool myIsFirstApplication = true;
    double myLastScaleX = 0.0;
    double myLastScaleY = 0.0;
    CSwcFakedTwoDimensionTable myTwoDimensionTable;
    CSwcThreadTensionTable myThreadTensionTable;
    // Has no initial value here, unlike the fields above, so a constructor must set it. The tables
    // are declared first, so they already exist when this member is initialised.
    ISwcThreadTensionTable* myActiveTable;

private:
    // Holds a pointer, not a copy of the text, so the name must outlive the object, as a string
    // literal does.
    const char* className_;
    // New objects all start with id 1; the id tells them apart only after setObjectId.
    uint16_t objectId_ = 1;
};

class CSwcTTShifterStrategyRegularPracticalStitchPattern : public CSwcTTShifterTwoKeyStrategy {
public:
    explicit CSwcTTShifterStrategyRegularPracticalStitchPattern(ISwcThreadTensionContext& context);
    bool calculateThreadTension(double& tension, double& factor) override;
    void startStrategy() override;
    bool applyThreadTensionShift(const ParameterPtr& parameter) override;
    void prepareScaleTracking();
    // Stores the scaled width, not the bare scale: with a stroke width of 5.5, a scale of 0.5 is
    // kept as 2.75. The reach is read at the call, so a later change of it does not alter the
    // stored value.
    void setLastScaleX(double scale) { myLastScaleX = scale * myContext.getNeedleStrokeWidth(); }
    void setLastScaleY(double scale) { myLastScaleY = scale * myContext.getFeedReach(); }

private:
    // The table's value at the rounded stitch width and length, divided by 10.
    bool lookUp(double& width, double& length, double& v);
};

class CSwcTTShifterStrategyDependingOnOffsetX : public CSwcTTShifterTwoKeyStrategy {
public:
    explicit CSwcTTShifterStrategyDependingOnOffsetX(ISwcThreadTensionContext& context);
    bool calculateThreadTension(double& tension, double& factor) override;
    void startStrategy() override;
    bool applyThreadTensionShift(const ParameterPtr& parameter) override;
};

class ISwcTTShifterStrategyDirectionalSewing : public ISwcThreadTensionStrategy {
public:
    using ISwcThreadTensionStrategy::ISwcThreadTensionStrategy;
    virtual bool loadTables() = 0;
    virtual void notifyDirectionChanged(const ParameterPtr& parameter) = 0;
};

class CSwcTTShifterStrategyDependingOnDirectionOnly : public SERI::IComplexType,
                                                      public ISwcTTShifterStrategyDirectionalSewing {
public:
    explicit CSwcTTShifterStrategyDependingOnDirectionOnly(ISwcThreadTensionContext& context);
    ~CSwcTTShifterStrategyDependingOnDirectionOnly() override;
    const char* getClassName() override { return "SWC_TTADirectionFactor"; }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool loadTables() override;
    // Empty because this strategy keeps no selected sector that a direction change would have to
    // update.
    void notifyDirectionChanged(const ParameterPtr&) override {}
    bool calculateThreadTension(double& tension, double& factor) override;
    void getCorrespondingThreadTensionValue(double& key, double& value);
    PDU::CValueCorrection* getCorrection() const { return myCorrection.get(); }

private:
    // The value type is only forward-declared here, so the destructor must be defined where that
    // type is complete. The pointer is null until a correction is created, and getCorrection then
    // returns null too.
    std::unique_ptr<PDU::CValueCorrection> myCorrection;
    uint16_t objectId_ = 1;
};

class CSwcTTShifterStrategyDependingOnDirectionAndScalings : public SERI::IComplexType,
                                                             public ISwcTTShifterStrategyDirectionalSewing {
public:
    explicit CSwcTTShifterStrategyDependingOnDirectionAndScalings(ISwcThreadTensionContext& context);
    ~CSwcTTShifterStrategyDependingOnDirectionAndScalings() override;
    // The prefix and its three spaces are part of the returned name, so comparisons must use the
    // whole string.
    const char* getClassName() override { return "Tut gar Nix   SWC_TTADirectionFactor"; }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool loadTables() override;
    void notifyDirectionChanged(const ParameterPtr& parameter) override;
    bool calculateThreadTension(double& tension, double& factor) override;
    bool applyDirectionalFactor(const ParameterPtr& parameter);
    void selectAngleSectors(double angle);
    double getBlend() const { return myBlend; }
    // Valid for n from 0 to 7. The index is not checked, and a negative n becomes a huge one
    // through the cast. The strategy keeps ownership of the sector.
    CSwcTTAAngleSectorBase* getSector(int32_t n) const { return mySectors[static_cast<std::size_t>(n)].get(); }

private:
    double myBlend = 0.5;
    std::array<std::unique_ptr<CSwcTTAAngleSectorBase>, 8> mySectors;
    // Both sector pointers are non-owning and start as null. If they refer to entries of
    // mySectors, replacing such an entry invalidates them.
    ISwcTTAAngleSector* myCurrentSector = nullptr;
    ISwcTTAAngleSector* mySecondSector = nullptr;
    uint16_t objectId_ = 1;
};

}  // namespace SWC
