#pragma once
// Test-only level classes of the element tree, entered in the element factory
// under the real class names, and helpers that build and stream trees.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cparamidkeyset.h"
#include "seri/ireference.h"
#include "usp/aadvancedelement.h"
#include "usp/aelement.h"

namespace usp_tests {

namespace usptest {

class TAction : public USP::AElement {
public:
    TAction() = default;
    TAction(float x, float y) : AElement(x, y) {}
    const char* getClassName() override { return "Action"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void collectActions(USP::CElementVector& actions) override;
    USP::CUspPoint getLocalPosition() override { return {}; }
    USP::CUspPoint getPosition() override { return {}; }
    int32_t getRepeatCount() override { return 1; }
    int32_t getRepeatCountRemainder() override { return 0; }
    const char* getTitle() override { return "action (const title)"; }
    void getTitle(const char*) override {}
    std::string& getTitle(std::string& title) override { return title = getTitle(); }
    int32_t getType() override { return ACTION; }
    bool isMirroredVertical(bool) override { return false; }
    AElement* makeDeepCopy() override;
    void setTitle(const std::string&) override {}
    bool checkStructure() override { return true; }
    bool checkProcessed() override { return processedAnswer; }
    bool setupAll() override;
    bool teardownAll() override;
    bool finish(bool) override { return true; }

    float& x() { return storedX(); }
    float& y() { return storedY(); }
    float& ffx() { return storedFFX(); }
    bool processedAnswer = true;
    int32_t processedAsked = 0;
    int32_t setups = 0;
    int32_t teardowns = 0;
};

// Base of the three test levels with children.
class TAdvanced : public USP::AAdvancedElement {
public:
    explicit TAdvanced(const std::string& title = "") : AAdvancedElement(0.0F, 0.0F, title) {}
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    int32_t getRepeatCount() override { return 1; }
    int32_t getRepeatCountRemainder() override { return 0; }
    bool isMirroredVertical(bool) override { return false; }
    bool checkStructure() override { return structureAnswer; }
    bool checkProcessed() override {
        ++processedAsked;
        return processedAnswer;
    }
    bool checkBeforeSetup() override { return beforeSetupAnswer; }
    bool checkReferences() override {
        ++referencesChecked;
        return AAdvancedElement::checkReferences() && referencesAnswer;
    }
    bool setupAll() override;
    bool teardownAll() override;
    bool finish(bool) override { return true; }
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    int32_t getVersion() override { return 0; }
    void setVersion(int32_t) override {}
    bool hasUserSettings() override { return traceUserSettings(getPropertySet()); }

    bool structureAnswer = true;
    bool processedAnswer = true;
    bool beforeSetupAnswer = true;
    bool referencesAnswer = true;
    int32_t processedAsked = 0;
    int32_t referencesChecked = 0;
    int32_t setups = 0;

protected:
    uint16_t objectId_ = 0;
};

class TSegment : public TAdvanced {
public:
    using TAdvanced::TAdvanced;
    const char* getClassName() override { return "Segment"; }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getType() override { return SEGMENT; }
    AElement* makeDeepCopy() override;
    void findCoordinateExtremaX(double& nn, double& np, double& fn, double& fp, int32_t, int32_t) override {
        nn = extrema[0];
        np = extrema[1];
        fn = extrema[2];
        fp = extrema[3];
    }
    bool getWidth(double& value) override {
        value = width;
        return true;
    }
    bool getHeight(double& value) override {
        value = height;
        return true;
    }
    double extrema[4] = {0.0, 0.0, 0.0, 0.0};
    double width = 0.0;
    double height = 0.0;
};

class TPattern : public TAdvanced {
public:
    using TAdvanced::TAdvanced;
    const char* getClassName() override { return "Pattern"; }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getType() override { return PATTERN; }
    int32_t getVersion() override { return 2; }
    AElement* makeDeepCopy() override;
    double getDescender() override { return descender; }
    double getAscender() override { return ascender; }
    void setFirstAbsoluteX(double x) override { firstAbsoluteX = x; }
    void setLastAbsoluteX(double x) override { lastAbsoluteX = x; }
    void invertHorizontal() override { ++inversions; }
    void mirrorVertical(bool, bool, double, double) override { ++mirrorings; }
    double descender = 0.0;
    double ascender = 0.0;
    double firstAbsoluteX = 0.0;
    double lastAbsoluteX = 0.0;
    int32_t inversions = 0;
    int32_t mirrorings = 0;
};

class TCombination : public TAdvanced {
public:
    using TAdvanced::TAdvanced;
    const char* getClassName() override { return "Combination"; }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getType() override { return COMBINATION; }
    AElement* makeDeepCopy() override;
    void getCombinationControlInputKeys(PARI::CParamIdKeySet& keys) override { keys = controlInputKeys; }
    void setCombinationControlInputKeys(const PARI::CParamIdKeySet& keys) override { controlInputKeys = keys; }
    void getCombinationStateOutputKeys(PARI::CParamIdKeySet& keys) override { keys = stateOutputKeys; }
    void setCombinationStateOutputKeys(const PARI::CParamIdKeySet& keys) override { stateOutputKeys = keys; }
    PARI::CParamIdKeySet controlInputKeys;
    PARI::CParamIdKeySet stateOutputKeys;
};

class TPatternReference : public SERI::IReference {
public:
    TPatternReference() : IReference("PatternReference", "Pattern") {}
    SERI::IComplexType* resolve() override;
};

// Enters the test levels in the element factory (once per process).
void registerTestLevels();

// A combination "C" with the given number of patterns "P<i>", each with
// segments "S<i>.<j>" of actions at (j, k); every element counted by its owner.
MMU::CRcPtr<USP::AElement> buildTree(int32_t patterns, int32_t segments, int32_t actions);

// A parameter with a DEFAULT value and limits.
MMU::CRcPtr<PARI::CParameter> makeParameter(int32_t id, float value, float min, float max);
MMU::CRcPtr<PARI::CParameter> makeLongParameter(int32_t id, int32_t value, int32_t min, int32_t max);

std::string toXml(SERI::IComplexType& object);
int32_t fromXml(const std::string& text, SERI::IComplexType& object);
std::string toBinary(SERI::IComplexType& object);
int32_t fromBinary(const std::string& bytes, SERI::IComplexType& object);

}  // namespace usptest

}  // namespace usp_tests
