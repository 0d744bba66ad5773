#pragma once
// The abstract element of the stitch pattern tree: a combination (level 1)
// holds patterns (2), a pattern segments (3), a segment actions (4). An
// element carries a 16-bit use count (0xFFFF once destroyed), its owner, its
// parameters ("properties") with their layers, its control inputs and state
// outputs and the coordinates of a stitch point. A tree has no lock: one
// thread uses it at a time.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cparamidkeyset.h"
#include "pari/crwparamset.h"
#include "seri/icomplextype.h"
#include "usp/cusppoint.h"
#include "usp/cusprect.h"
#include "usp/icontrollinkobserver.h"
#include "usp/ioperand.h"
#include "usp/irepeatcondition.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace USP {

class CElementPointer;
class CElementVector;
class COperandMap;
class IElementFactory;
class IErrorManager;
class IParameterNotifier;

class AElement : public SERI::IComplexType, public IControlLinkObserver {
public:
    enum ELevel : int32_t { COMBINATION = 1, PATTERN = 2, SEGMENT = 3, ACTION = 4 };
    static constexpr uint16_t DESTROYED = 0xFFFF;

    using CParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using COperandPtr = MMU::CRcPtr<IOperand>;
    using CLinks = std::vector<std::pair<int32_t, COperandPtr>>;
    using CIdList = std::vector<int32_t>;

    AElement();
    AElement(float x, float y);
    AElement(const AElement&) = delete;
    AElement& operator=(const AElement&) = delete;

    // Virtual operations, in the order of the element's table.
    ~AElement() override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    uint16_t getObjectId() override;
    int32_t getVersion() override;
    void setObjectId(uint16_t id) override;
    void setVersion(int32_t version) override;
    virtual void accept(void* visitor);
    virtual void acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool includeChildren);
    virtual void acquireRefProperties(PARI::CParamIdKeySet& keys);
    virtual void acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool includeChildren);
    virtual void addChild(AElement* element);
    virtual void addControlInput(int32_t parameterId, const COperandPtr& operand);
    virtual void addMissingProperties();
    virtual bool calcLimits(double& lower, double& upper, const CParameterPtr& parameter);
    virtual bool calculate();
    virtual void clearChildren();
    virtual void collectActions(CElementVector& actions) = 0;
    virtual void resetSecuringStitchRequest();
    virtual AElement* findChild(AElement* element);
    virtual void findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                        double& farthestPositive, int32_t patternNumber, int32_t segmentNumber);
    virtual void findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                        double& farthestPositive, int32_t patternNumber, int32_t segmentNumber);
    // True when a reference of the element points into the target; referencing (may be null) gets its position.
    virtual bool findElementPointer(const CElementPointer& target, CElementPointer* referencing);
    virtual double getAscender();
    virtual double getBaselinePosition();
    virtual CUspRect getBoundingRect();
    virtual AElement* getChild(int32_t index);
    virtual int32_t getChildCount();
    virtual int32_t getDescendantCount();
    virtual int32_t getChildNumber(const AElement* element);
    virtual CElementVector* getChildren();
    virtual int32_t getElementCount(bool includeChildren);
    virtual double getPatternScaleY();
    virtual COperandPtr getControlInput(int32_t parameterId);
    virtual void getCurrentLength(double& length);
    virtual bool getCurrentWidth(double& width);
    virtual double getDescender();
    virtual void getDesignRange(double& lower, double& upper);
    virtual double getFirstAbsoluteX();
    virtual double getFirstAbsoluteY();
    virtual bool getHeight(double& height);
    virtual double getLastAbsoluteX();
    virtual double getLastAbsoluteY();
    virtual void getCombinationControlInputKeys(PARI::CParamIdKeySet& keys);
    virtual void getCombinationStateOutputKeys(PARI::CParamIdKeySet& keys);
    virtual float getExtentMin();
    virtual float getCalculatedLength();
    virtual float getExtentMax();
    virtual CUspPoint getLocalPosition() = 0;
    virtual bool hasSkippedActions();
    virtual double getSegmentValue();
    virtual int32_t getMaxSpeed();
    virtual bool isLocked();
    virtual AElement* getSavedAction(int32_t index);
    virtual int32_t getSavedActionCount();
    virtual float getMinFfx();
    virtual float getFfxSpan();
    virtual float getMaxFfx();
    virtual float getMinY();
    virtual float getMaxStepY();
    virtual float getMaxY();
    virtual MMU::CRcPtr<IRepeatCondition> getMyRepeatCondition();
    virtual CUspPoint getPosition() = 0;
    virtual CParameterPtr getProperty(int32_t parameterId);
    virtual CParameterPtr getPropertyCopy(int32_t parameterId);
    virtual int32_t getSegmentMode();
    virtual COperandPtr getRefExtX();
    virtual COperandPtr getRefExtY();
    virtual COperandPtr getRefOffX();
    virtual COperandPtr getRefProperty(int32_t parameterId);
    virtual int32_t getRefPropertyCount();
    virtual COperandMap* getRefPropertyMap();
    virtual int32_t getRepeatCount() = 0;
    virtual int32_t getRepeatCountRemainder() = 0;
    virtual int32_t getRepeatCountSnapshot(double& exactFactor);
    virtual double getScaledExtendY();
    virtual double getScaledExtendY(double scale);
    virtual COperandPtr getScalerX();
    virtual COperandPtr getScalerY();
    virtual COperandPtr getStateOutput(int32_t parameterId);
    virtual const char* getTitle() = 0;
    virtual void getTitle(const char* title) = 0;
    virtual std::string& getTitle(std::string& title) = 0;
    virtual COperandPtr getTranslatorX();
    virtual int32_t getType() = 0;
    virtual bool isMirroredVertical(bool combined) = 0;
    virtual bool getWidth(double& width);
    virtual void getXAdjustedAccordingPatternSpaceSymmetry(double& x);
    virtual bool hasUserSettings();
    virtual bool hasReferences();
    virtual bool hasProperty(int32_t parameterId);
    virtual bool hasRefProperty(int32_t parameterId);
    virtual void linkChildren();
    virtual bool insertChild(AElement* element, int32_t index);
    virtual void invertHorizontal();
    virtual bool getActionFlag();
    virtual bool isRepeatPending();
    virtual bool checkRepeatCondition();
    virtual bool isRepeatable();
    virtual void saveActions();
    // A new element (use count 0) with copies of this one and its children.
    virtual AElement* makeDeepCopy() = 0;
    virtual void mirrorVertical(bool combination, bool pattern, double axis, double offset);
    virtual bool needsFillGapY(double& gap, bool suppress);
    virtual void completeSegment();
    virtual bool checkAfterSetup();
    virtual bool checkBeforeSetup();
    // The walk leaves the element: its stitches for this pass are done.
    virtual void onPropertiesChanged();
    virtual bool setupRecursive(bool force, bool recursive, bool childrenFirst);
    virtual bool removeChild(AElement* element);
    virtual void removeRefProperty(int32_t parameterId);
    virtual bool teardownRecursive(bool recursive, bool childrenFirst);
    virtual void resetCounters();
    virtual void resetTemporaryValues();
    virtual bool resetRepeat();
    virtual bool resolveReferences(CElementPointer& pointer, bool follow);
    virtual bool checkReferences();
    virtual void reverseChildren(bool recursive);
    virtual bool finishRecursive(bool recursive, bool childrenFirst, bool flag);
    virtual void setPatternScaleY(double scale);
    virtual void setFirstAbsoluteX(double x);
    virtual void setLastAbsoluteX(double x);
    virtual void setCombinationControlInputKeys(const PARI::CParamIdKeySet& keys);
    virtual void setCombinationStateOutputKeys(const PARI::CParamIdKeySet& keys);
    virtual void setCalculatedLength(float length);
    virtual void setSegmentValue(double value);
    virtual void setLocked(bool locked);
    virtual void setSegmentMode(int32_t mode);
    virtual void setProcessorCallback(IParameterNotifier* callback);
    virtual void takeOverTemporaryValues(bool asDefault);
    virtual void setRefExtX(const COperandPtr& operand);
    virtual void setRefExtY(const COperandPtr& operand);
    virtual void setRefOffX(const COperandPtr& operand);
    virtual void setRefProperty(int32_t parameterId, const COperandPtr& operand);
    virtual void setRefPropertyMap(COperandMap* map);
    virtual void setTitle(const std::string& title) = 0;
    virtual bool isSpecialSegment();
    virtual void applyUserSettingsFlag();
    virtual void applyTapering(float length);
    virtual void updateFromControlLinks();
    virtual bool updateRepeatCondition();
    virtual void updateScale();
    virtual void updateTaperingAngle(float angle);
    virtual void updateTaperingCenterLine(float position);
    virtual void updateGeometry();
    virtual void updateTapering();
    virtual void computeControlInputScopeSets();
    virtual void getScaleRangeX(double& lower, double& upper);
    virtual void getScaleRangeY(double& lower, double& upper);
    virtual void computeStateOutputScopeSets();
    virtual bool checkStructure() = 0;
    virtual bool checkProcessed() = 0;
    virtual void prepareReferences();
    virtual void updateRepeatRemainder();
    virtual bool setupBalance();
    virtual bool setupElongation();
    virtual bool setupFadeAndBreak();
    virtual bool setupPermanentReverse();
    virtual bool setupPresserFootPressure();
    virtual bool setupAll() = 0;
    virtual bool setupIfNeeded(bool force);
    virtual bool setupSnapshotSegmentLength();
    virtual bool setupSpeedLimit();
    virtual bool setupTemporaryReverse();
    virtual bool setupThreadTension();
    virtual bool setupUpperBalance();
    virtual bool teardownBalance();
    virtual bool teardownElongation();
    virtual bool teardownFadeAndBreak();
    virtual bool teardownPermanentReverse();
    virtual bool teardownPresserFootPressure();
    virtual bool teardownAll() = 0;
    virtual bool teardownSnapshotSegmentLength();
    virtual bool teardownSpeedLimit();
    virtual bool teardownTemporaryReverse();
    virtual bool teardownThreadTension();
    virtual bool teardownUpperBalance();
    virtual void restrictParameterRange(float lower, float upper, const CParameterPtr& parameter);
    virtual bool finish(bool flag) = 0;
    virtual bool isFinished();
    virtual bool checkStructureOfChildren(bool recursive, bool childrenFirst);
    virtual bool checkProcessedOfChildren(bool recursive, bool childrenFirst);

    // IControlLinkObserver: nothing in the base.
    void notifyControlLinkChanged(int32_t parameterId) override;

    // Tree links and lifetime.
    void addReference();
    // Drops one counted reference; the last one deletes the element.
    static void release(AElement* element);
    // Counted pointer protocol (MMU::CRcPtr).
    void addRef() { addReference(); }
    void release() { release(this); }
    uint16_t getUseCount() const { return useCount_; }
    AElement* getOwner() const { return owner_; }
    void setOwner(AElement* owner) {
        owner_ = owner;
        treeChanged();
    }
    AElement* getRoot();
    bool isSame(const AElement* element) const { return element == this; }
    void appendHierarchyTitle(std::string& text);
    void getHierarchyTitle(std::string& text);
    // False when an owner on the way up is destroyed.
    bool getElementPosition(int32_t& pattern, int32_t& segment, int32_t& action);
    MMU::CRcPtr<AElement> findPendingRepeatOwner();
    bool isInPendingRepeatOf(const AElement* element);
    bool isInRepeatableOwner(const AElement* element);
    bool checkStructureRecursive(bool recursive, bool childrenFirst);
    bool checkProcessedRecursive(bool recursive, bool childrenFirst);
    bool isProcessed() const { return processed_; }
    // The next setupIfNeeded tears the control links down and sets them up again.
    void invalidateSetup() { processed_ = false; }

    static void setElementFactory(IElementFactory* factory) { elementFactory_ = factory; }
    static IElementFactory* getElementFactory() { return elementFactory_; }
    static void setErrorManager(IErrorManager* manager) { errorManager_ = manager; }
    static IErrorManager* getErrorManager() { return errorManager_; }
    static void setOperandFactory(SERI::IComplexTypeFactory* factory) { operandFactory_ = factory; }
    static SERI::IComplexTypeFactory* getOperandFactory() { return operandFactory_; }

    // Properties and layers.
    PARI::IParameterSet* getPropertySet() const { return propertySet_; }
    void createPropertySet();
    void deletePropertySet();
    void clearProperties() { deletePropertySet(); }
    bool setProperty(const CParameterPtr& parameter);
    void setPropertySet(const PARI::IParameterSet& set);
    bool removeProperty(int32_t parameterId);
    int32_t getPropertyCount() const;
    void acquirePropertyKeys(PARI::CParamIdKeySet& keys) const;
    CParameterPtr findProperty(int32_t parameterId);
    bool hasPropertyInScope(int32_t parameterId);
    // parameterId -1 clears the layer of every parameter.
    void clearPropertyLayer(int32_t layer, PARI::IParameterSet& cleared, int32_t parameterId);
    void saveParameterLayerTempToUser();
    bool traceUserSettings(PARI::IParameterSet* set);
    void traceProperties();
    bool hasLengthControlMode();
    bool hasLmsIsActive();
    bool isLmsActive();
    bool hasManualIsActive();
    bool hasMmCounterIsActive();
    bool isMmCounterActive();
    bool hasStitchCounterIsActive();
    bool isStitchCounterActive();
    bool isTaperingActive();
    bool hasLengthControlModeAndInitialWidth();
    bool isCombinationMode();
    bool isManualLengthControl();
    bool isLengthControlModeSupported();

    // Control links and scope sets.
    void addStateOutput(int32_t parameterId, const COperandPtr& operand);
    void removeControlInput(int32_t parameterId);
    void removeStateOutput(int32_t parameterId);
    // The link of this element or of the nearest owner that has one. What an
    // owner chain answers is kept per thread until the links or owners change.
    COperandPtr findControlInput(int32_t parameterId);
    COperandPtr findStateOutput(int32_t parameterId);
    // Every change that can alter what a find answers or which element an
    // index path leads to (a link added or removed, an owner set, a child
    // added, removed or moved, an element destroyed) calls it; it drops the
    // kept answers.
    static void treeChanged();
    // Changes with every treeChanged: an answer kept under another value is stale.
    static uint32_t getTreeGeneration() { return treeGeneration_.load(std::memory_order_relaxed); }
    void acquireScopeSets();
    bool setupScopeSets();
    void clearScopeSets();
    bool teardownScopeSets();
    void traceScopeSets();
    const CIdList& getControlInputChangeSet() const { return controlInputChangeSet_; }
    const CIdList& getStateOutputChangeSet() const { return stateOutputChangeSet_; }
    const CIdList& getControlInputEnterSet() const { return controlInputEnterExitSet_; }
    const CIdList& getControlInputExitSet() const { return controlInputEnterExitSet_; }
    const CIdList& getStateOutputEnterSet() const { return stateOutputEnterExitSet_; }
    const CIdList& getStateOutputExitSet() const { return stateOutputEnterExitSet_; }
    const CLinks& getControlInputs() const { return controlInputs_; }
    const CLinks& getStateOutputs() const { return stateOutputs_; }
    IParameterNotifier* getProcessorCallback() const { return processorCallback_; }

    // Coordinates and ranges.
    double getX() const { return X_; }
    double getY() const { return Y_; }
    double getFFX() const { return FFX_; }
    void setX(float value) { X_ = value; }
    void setY(float value) { Y_ = value; }
    void setFFX(float value) { FFX_ = value; }
    double getFfx() const { return ffx_; }
    double getFfy() const { return ffy_; }
    double getNpx() const { return npx_; }
    double getNpy() const { return npy_; }
    void setFfx(float value) { ffx_ = value; }
    void setFfx(double value) { ffx_ = static_cast<float>(value); }
    void setFfy(float value) { ffy_ = value; }
    void setFfy(double value) { ffy_ = static_cast<float>(value); }
    void setNpx(float value) { npx_ = value; }
    void setNpx(double value) { npx_ = static_cast<float>(value); }
    void setNpy(float value) { npy_ = value; }
    void setNpy(double value) { npy_ = static_cast<float>(value); }
    double getLocalScaleX() const { return localScaleX_; }
    void setLocalScaleX(double scale) { localScaleX_ = scale; }
    double getLocalScaleY() const { return localScaleY_; }
    void setLocalScaleY(double scale) { localScaleY_ = scale; }
    double getStitchDensity() const { return stitchDensity_; }
    void setStitchDensity(double density) { stitchDensity_ = density; }
    bool getMachineRangeX(double& lower, double& upper);
    bool getMachineRangeY(double& lower, double& upper);
    bool getConstellationRangeX(double& lower, double& upper);
    bool getSewableRange(double& lower, double& upper);
    void getScaleRestrictionX(double& lower, double& upper);
    void getScaleRestrictionY(double& lower, double& upper);
    void getScaleMeasureY(double& value);

protected:
    // The stored coordinates; the level classes stream them.
    float& storedX() { return X_; }
    float& storedY() { return Y_; }
    float& storedFFX() { return FFX_; }
    // Registers the property set as the complex attribute "Property" (made by
    // the element factory on reading; an object that is no parameter set is dropped).
    void describeProperty(SERI::ISerContext& context);
    // Copies coordinates, scales and properties into a copy of this element.
    void copyElementInto(AElement& copy) const;
    void reportError(int32_t code, int32_t parameterId);
    void reportWarning(int32_t code, int32_t parameterId);

private:
    // Raised by every change of links, owners or children; a kept answer of another value is stale.
    static inline constinit std::atomic<uint32_t> treeGeneration_{1};
    void linkInput(int32_t parameterId, bool observed);
    void linkOutput(int32_t parameterId);
    bool readRange(const COperandPtr& link, double& lower, double& upper, int32_t warning, int32_t error,
                   int32_t parameterId);
    void getScaleRange(int32_t minStepId, int32_t maxStepId, bool axisX, double& lower, double& upper);
    // The link of this element or of the nearest owner, through the kept answers.
    COperandPtr resolveLink(int32_t parameterId, bool controlInput);

    bool processed_ = false;
    float ffx_ = 0.0F;
    float ffy_ = 0.0F;
    float npx_ = 0.0F;
    float npy_ = 0.0F;
    float FFX_ = 0.0F;
    float Y_ = 0.0F;
    float X_ = 0.0F;
    uint16_t useCount_ = 0;
    AElement* owner_ = nullptr;
    // What the walk reads of every element it passes, next to the coordinates and the owner: a walk
    // over many actions then touches two cache lines of each, not four.
    CLinks controlInputs_;
    CLinks stateOutputs_;
    PARI::CRwParamSet* propertySet_ = nullptr;
    CIdList controlInputChangeSet_;
    CIdList controlInputEnterExitSet_;
    double localScaleX_ = 1.0;
    double localScaleY_ = 1.0;
    CIdList stateOutputChangeSet_;
    CIdList stateOutputEnterExitSet_;
    double stitchDensity_ = 0.3;
    IParameterNotifier* processorCallback_ = nullptr;

    static IElementFactory* elementFactory_;
    static IErrorManager* errorManager_;
    static SERI::IComplexTypeFactory* operandFactory_;
};

}  // namespace USP
