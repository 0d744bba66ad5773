#pragma once
// The processor as the processor facade reaches it, with the queries that
// walk the loaded combination.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace MSBI {
class CSewCombinationStitches;
}
namespace USPI {
class IUniversalSewingProcessorParameterObserver;
}

namespace USP {

class IUspProcessor {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using Observer = USPI::IUniversalSewingProcessorParameterObserver;

    virtual ~IUspProcessor() = default;
    virtual bool addControlInputObserver(Observer* observer) = 0;
    virtual bool addStateOutputObserver(Observer* observer) = 0;
    virtual void destroyInstance() = 0;
    virtual ParameterPtr getControlInput(int32_t parameterId) = 0;
    virtual ParameterPtr getControlInput(int32_t parameterId, int32_t pattern, int32_t segment, int32_t action) = 0;
    virtual void getElementDescription(std::string& text, int32_t pattern, int32_t segment, int32_t action) = 0;
    virtual void getElementSize(int32_t& first, int32_t& second, bool flag) = 0;
    virtual bool getElementTitle(std::string& title) = 0;
    virtual void getIteratorPatternTitle(std::string& title) = 0;
    virtual void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) = 0;
    virtual void getIteratorScaledExtendY(double& value) = 0;
    virtual void getIteratorSegmentTitle(std::string& title) = 0;
    virtual bool getLastSeparatorIndex(int32_t& index) = 0;
    virtual bool getNextSeparatorIndex(int32_t& index) = 0;
    virtual ParameterPtr getProcessorControlInput(int32_t parameterId) = 0;
    virtual bool getRangeOfCoordinates(float& o1, float& o2, float& o3, float& o4, float& o5, float& o6, float& o7,
                                       float& o8, float& o9, float& o10, float& o11, float& o12) = 0;
    virtual void getSizeAtPosition(int32_t& patterns, int32_t& segments, int32_t& actions) = 0;
    virtual bool getSuggestedPresserFoot(std::string& text) = 0;
    virtual ParameterPtr getTreeElementProperty(int32_t pattern, int32_t segment, int32_t action,
                                                int32_t parameterId) = 0;
    virtual bool getTreeSewCommand(int32_t, int32_t, int32_t) = 0;
    virtual ParameterPtr getUpdatedStateOutput(int32_t parameterId) = 0;
    virtual ParameterPtr getUpdatedStateOutput(int32_t parameterId, int32_t pattern, int32_t segment,
                                               int32_t action) = 0;
    virtual bool getUpperPatternIndex(int32_t&) { return false; }
    virtual bool getVisualStitchSnapshot(int32_t pattern, int32_t segment, MSBI::CSewCombinationStitches* snapshot,
                                         const std::vector<double>* allowedRangesX, bool* inRange, int32_t,
                                         int32_t) = 0;
    virtual bool hasLengthMeasuringMode(int32_t pattern) = 0;
    virtual bool hasOrientation(bool currentPatternOnly) = 0;
    virtual bool isAtSecondActionOfFirstSegment() = 0;
    virtual bool isCurrentPositionValid(int32_t& pattern, int32_t& segment, int32_t& action) = 0;
    virtual bool isProcessed() = 0;
    virtual bool isSidewayMotion() = 0;
    virtual bool isStitchModified() = 0;
    virtual bool process(bool flag) = 0;
    virtual bool removeControlInputObserver(Observer* observer) = 0;
    virtual bool removeStateOutputObserver(Observer* observer) = 0;
    virtual void reset() = 0;
    virtual bool rewind(int32_t pattern, int32_t segment, int32_t action, bool flag) = 0;
    virtual bool setControlInputRange(ParameterPtr parameter, bool, bool, bool) = 0;
    virtual bool setControlInputRange(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action, bool,
                                      bool, bool) = 0;
    virtual bool setControlLinkValue(ParameterPtr parameter, bool, bool, bool, bool) = 0;
    virtual bool setControlLinkValue(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action, bool,
                                     bool, bool, bool) = 0;
    virtual void setGlobalProcessingFlag(bool flag) = 0;
    virtual void setUp(bool flag) = 0;
    virtual void setupSegment(int32_t pattern, int32_t segment) = 0;
};

}  // namespace USP
