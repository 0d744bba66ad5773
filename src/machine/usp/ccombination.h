#pragma once
// The root of the stitch pattern tree: the patterns sewn one after the other,
// the combination's own parameters, the links that connect them to the
// machine while it is processed, and the control inputs and state outputs
// that the generator links in for the whole tree. Its repeat count is
// mirrored by a remainder that counts down.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "usp/aadvancedelement.h"

namespace USP {

class CCombination : public AAdvancedElement {
public:
    using CLinkMap = std::map<int32_t, COperandPtr>;

    CCombination(float x, float y);
    ~CCombination() override;

    const char* getClassName() override { return "Combination"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return version_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    void setVersion(int32_t) override {}
    // The aggregated geometry of the patterns.
    bool calculate() override;
    // Its own, else the linked one.
    COperandPtr getControlInput(int32_t parameterId) override;
    void getCombinationControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void getCombinationStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    // SEW_COMBINATION_REPEAT_COUNT; 0 is 9999, none is 1.
    int32_t getRepeatCount() override;
    int32_t getRepeatCountRemainder() override;
    COperandPtr getStateOutput(int32_t parameterId) override;
    int32_t getType() override { return COMBINATION; }
    bool isMirroredVertical(bool cumulative) override;
    bool hasUserSettings() override;
    // Negates the X offsets of the patterns and its own.
    void invertHorizontal() override;
    AElement* makeDeepCopy() override;
    // Reverses the patterns, then mirrors each.
    void mirrorVertical(bool combination, bool pattern, double axis, double offset) override;
    void setCombinationControlInputKeys(const PARI::CParamIdKeySet& keys) override;
    void setCombinationStateOutputKeys(const PARI::CParamIdKeySet& keys) override;
    void applyUserSettingsFlag() override { setUserSettingsFlag(); }
    // Errors 58 (reported only), 29 and 11.
    bool checkStructure() override;
    bool checkProcessed() override;
    // Tells the notifier that the remainder changed.
    void updateRepeatRemainder() override;
    bool setupAll() override;
    bool setupThreadTension() override;
    bool teardownAll() override;
    bool finish(bool) override { return true; }
    void notifyControlLinkChanged(int32_t parameterId) override;

    // The combination's own set-ups and tear-downs.
    virtual bool setupActivePattern();
    virtual bool setupBaseline();
    virtual bool setupCombinationProperties();
    virtual bool setupHasUserSettings();
    virtual bool setupMachineEquipment();
    virtual bool setupMeasuringMode();
    virtual bool setupRepeatCount();
    virtual bool teardownActivePattern();
    virtual bool teardownBaseline();
    virtual bool teardownCombinationProperties();
    virtual bool teardownHasUserSettings();
    virtual bool teardownMachineEquipment();
    virtual bool teardownMeasuringMode();
    virtual bool teardownRepeatCount();
    // Builds the remainder's counting-down condition.
    virtual void createRepeatCondition();

    // The generator's maps for the whole tree (operands shared).
    void setLinkedControlInputs(const CLinkMap& links);
    void setLinkedStateOutputs(const CLinkMap& links);
    // Keeps the remainder consistent with a changed repeat count.
    void onRepeatCountChanged();
    bool publishUserSettingsDefault();
    bool setUserSettingsFlag();
    bool findPatternTypeStart(int32_t start, int32_t& reached);

    // From the "CCombination" pool (32 blocks, then the heap).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    void linkInput(int32_t parameterId);
    void linkOutput(int32_t parameterId);

    std::vector<int32_t> linkedControlInputIds_;
    CLinkMap linkedControlInputs_;
    std::vector<int32_t> linkedStateOutputIds_;
    CLinkMap linkedStateOutputs_;
    uint16_t objectId_ = 0;
    int32_t version_ = 0;
    CParameterPtr repeatCountSnapshot_;
};

}  // namespace USP
