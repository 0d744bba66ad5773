#pragma once
// The element with children (combination, pattern, segment): the children of
// the next level, the title, scaling operands, the repeat condition and the
// summary values the levels' calculate fills.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "usp/aelement.h"
#include "usp/celementvector.h"

namespace USP {

class AAdvancedElement : public AElement {
public:
    AAdvancedElement(float x, float y, const std::string& title);
    ~AAdvancedElement() override;

    void acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool includeChildren) override;
    void acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool includeChildren) override;
    void addChild(AElement* element) override;
    void clearChildren() override;
    void collectActions(CElementVector& actions) override;
    AElement* findChild(AElement* element) override;
    bool findElementPointer(const CElementPointer& target, CElementPointer* referencing) override;
    CUspRect getBoundingRect() override { return boundingRect_; }
    AElement* getChild(int32_t index) override { return children_.getAt(index); }
    int32_t getChildCount() override { return children_.size(); }
    int32_t getDescendantCount() override;
    int32_t getChildNumber(const AElement* element) override { return children_.indexOf(element); }
    CElementVector* getChildren() override { return &children_; }
    int32_t getElementCount(bool includeChildren) override;
    void getCurrentLength(double& length) override;
    bool getCurrentWidth(double& width) override;
    float getExtentMin() override { return extentMin_; }
    float getCalculatedLength() override { return calculatedLength_; }
    float getExtentMax() override { return extentMax_; }
    CUspPoint getLocalPosition() override { return localPosition_; }
    bool hasSkippedActions() override { return skippedActions_; }
    int32_t getMaxSpeed() override { return maxSpeed_; }
    float getMinFfx() override { return minFfx_; }
    float getFfxSpan() override { return ffxSpan_; }
    float getMaxFfx() override { return maxFfx_; }
    float getMinY() override { return minY_; }
    float getMaxStepY() override { return maxStepY_; }
    float getMaxY() override { return maxY_; }
    MMU::CRcPtr<IRepeatCondition> getMyRepeatCondition() override { return repeatCondition_; }
    CUspPoint getPosition() override { return position_; }
    double getScaledExtendY() override;
    double getScaledExtendY(double scale) override;
    COperandPtr getScalerX() override { return scalerX_; }
    COperandPtr getScalerY() override { return scalerY_; }
    const char* getTitle() override { return title_.c_str(); }
    void getTitle(const char*) override {}
    std::string& getTitle(std::string& title) override;
    COperandPtr getTranslatorX() override { return translatorX_; }
    void linkChildren() override;
    bool insertChild(AElement* element, int32_t index) override;
    void invertHorizontal() override {}
    bool isRepeatPending() override;
    bool checkRepeatCondition() override;
    bool isRepeatable() override { return !repeatCondition_.isNull(); }
    bool setupRecursive(bool force, bool recursive, bool childrenFirst) override;
    bool removeChild(AElement* element) override;
    bool teardownRecursive(bool recursive, bool childrenFirst) override;
    bool resetRepeat() override;
    bool resolveReferences(CElementPointer& pointer, bool follow) override;
    bool checkReferences() override;
    void reverseChildren(bool recursive) override;
    bool finishRecursive(bool recursive, bool childrenFirst, bool flag) override;
    void setCalculatedLength(float length) override { calculatedLength_ = length; }
    void setProcessorCallback(IParameterNotifier* callback) override;
    void setTitle(const std::string& title) override { title_ = title; }
    bool updateRepeatCondition() override;
    bool checkStructureOfChildren(bool recursive, bool childrenFirst) override;
    bool checkProcessedOfChildren(bool recursive, bool childrenFirst) override;

    // Operations the advanced element adds.
    virtual float getStoredValue() { return storedValue_; }
    virtual bool isReverseAllowed(int32_t parameterId);
    virtual void setStoredValue(float value) { storedValue_ = value; }
    virtual bool isAdvancedElement() { return true; }

    // After reading the children, which reading does not count.
    void addReferencesToChildren() { children_.addReferences(); }

    double getFarthestNegativeX() const { return farthestNegativeX_; }
    void setFarthestNegativeX(double v) { farthestNegativeX_ = v; }
    double getFarthestNegativeY() const { return farthestNegativeY_; }
    void setFarthestNegativeY(double v) { farthestNegativeY_ = v; }
    double getFarthestPositiveX() const { return farthestPositiveX_; }
    void setFarthestPositiveX(double v) { farthestPositiveX_ = v; }
    double getFarthestPositiveY() const { return farthestPositiveY_; }
    void setFarthestPositiveY(double v) { farthestPositiveY_ = v; }
    double getNearestNegativeX() const { return nearestNegativeX_; }
    void setNearestNegativeX(double v) { nearestNegativeX_ = v; }
    double getNearestNegativeY() const { return nearestNegativeY_; }
    void setNearestNegativeY(double v) { nearestNegativeY_ = v; }
    double getNearestPositiveX() const { return nearestPositiveX_; }
    void setNearestPositiveX(double v) { nearestPositiveX_ = v; }
    double getNearestPositiveY() const { return nearestPositiveY_; }
    void setNearestPositiveY(double v) { nearestPositiveY_ = v; }

protected:
    // For the levels' reading and setup.
    CElementVector& children() { return children_; }
    void setRepeatCondition(const MMU::CRcPtr<IRepeatCondition>& condition) { repeatCondition_ = condition; }
    void setScalerX(const COperandPtr& scaler) { scalerX_ = scaler; }
    void setScalerY(const COperandPtr& scaler) { scalerY_ = scaler; }
    void setTranslatorX(const COperandPtr& translator) { translatorX_ = translator; }
    void setBoundingRect(const CUspRect& rect) { boundingRect_ = rect; }
    void setLocalPosition(const CUspPoint& point) { localPosition_ = point; }
    void setPosition(const CUspPoint& point) { position_ = point; }
    // The repeat condition a level builds before it becomes the element's own.
    MMU::CRcPtr<IRepeatCondition> getBuiltRepeatCondition() const { return secondRepeatCondition_; }
    void setBuiltRepeatCondition(const MMU::CRcPtr<IRepeatCondition>& condition) { secondRepeatCondition_ = condition; }
    // The summary values a level's calculate fills.
    void setExtentMin(float value) { extentMin_ = value; }
    void setExtentMax(float value) { extentMax_ = value; }
    void setSkippedActions(bool value) { skippedActions_ = value; }
    void setMaxSpeed(int32_t value) { maxSpeed_ = value; }
    void setMinFfx(float value) { minFfx_ = value; }
    void setFfxSpan(float value) { ffxSpan_ = value; }
    void setMaxFfx(float value) { maxFfx_ = value; }
    void setMinY(float value) { minY_ = value; }
    void setMaxStepY(float value) { maxStepY_ = value; }
    void setMaxY(float value) { maxY_ = value; }
    // A copy of this element's own data and deep copies of its children.
    void copyAdvancedInto(AAdvancedElement& copy) const;

    // What patterns and segments share.
    // A missing property of the id is made with the value and range (warning 2).
    void addMissingProperty(int32_t parameterId, float value, float min, float max);
    // Restricts parameter to the actions' scale range in X or Y within 0..100:
    // error 15/16 when the actions' range is reversed, 20/21 with emptyRangeText
    // when nothing of it lies in 0..100.
    bool restrictScaleRange(bool x, const CParameterPtr& parameter, const char* emptyRangeText);
    // The property's own request, exclusive-or the owner's when cumulative.
    bool isMirroredVerticalBy(int32_t mirrorId, bool cumulative);
    // Traces the own user settings; true when there are some here or in a child.
    bool hasOwnOrChildUserSettings();
    // Follows a change of the repeat count on the remainder: the remainder grows
    // or shrinks by the change and stays within 1..count (0 for an endless
    // count). lastCount holds the count of the previous change.
    void followRepeatCount(int32_t remainderId, int32_t countId, CParameterPtr& lastCount);
    // Stops observing the machine ranges and drops the scalers and the translator.
    void releaseScaling();
    // The layers set in source, divided by divisor, become the target's.
    static void copyLayers(const CParameterPtr& source, const CParameterPtr& target, double divisor,
                           std::initializer_list<int32_t> layers);
    // The limits of a control input, also announced to the generator.
    static void setInputRange(const CParameterPtr& input, double lower, double upper, IParameterNotifier* notifier);

private:
    void checkLevel(AElement* element);

    CElementVector children_;
    CUspRect boundingRect_;
    COperandPtr scalerX_;
    COperandPtr scalerY_;
    std::string title_;
    COperandPtr translatorX_;
    float extentMin_ = 0.0F;
    float calculatedLength_ = -1.0F;
    float extentMax_ = 0.0F;
    CUspPoint localPosition_;
    bool skippedActions_ = false;
    float storedValue_ = 0.0F;
    int32_t maxSpeed_ = 2147483647;
    double farthestNegativeX_ = -0.1;
    double farthestNegativeY_ = -0.1;
    double farthestPositiveX_ = 0.1;
    double farthestPositiveY_ = 0.1;
    double nearestNegativeX_ = -100.0;
    double nearestNegativeY_ = -100.0;
    double nearestPositiveX_ = 100.0;
    double nearestPositiveY_ = 100.0;
    float minFfx_ = 0.0F;
    float ffxSpan_ = -1.0F;
    float maxFfx_ = 0.0F;
    float minY_ = 0.0F;
    float maxStepY_ = -1.0F;
    float maxY_ = 0.0F;
    MMU::CRcPtr<IRepeatCondition> repeatCondition_;
    MMU::CRcPtr<IRepeatCondition> secondRepeatCondition_;
    CUspPoint position_;
};

}  // namespace USP
