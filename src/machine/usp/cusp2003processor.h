/*
 * Declares a wrapper that exists as one shared object, reached through static functions and kept
 * in one static pointer. Calls come in two forms: with a parameter id alone, or with a pattern,
 * segment and action that name a place in the element tree. Observers are registered and removed
 * in matching pairs, separately for control inputs and state outputs. Two private helpers give the
 * walking queries the loaded tree and single elements in it.
 */
#pragma once
// The processor wrapper behind the processor facade: forwards to the
// processor and adds the queries that walk the loaded combination. Owns the
// pattern error handler. One per process.
#include <memory>

#include "usp/iuspprocessor.h"

namespace USP {

class AElement;
class CProcessor;
class CSwcUSPErrorHandler;

class CUsp2003Processor : public IUspProcessor {
public:
    static CUsp2003Processor* instance();
    // Just compares the pointer, so asking never creates the wrapper.
    static bool hasInstance() { return myInstance != nullptr; }
    // Must be defined where CSwcUSPErrorHandler is a complete type, because the unique_ptr member
    // deletes it there; defaulting it in this header would not compile for includers.
    ~CUsp2003Processor() override;

    bool addControlInputObserver(Observer* observer) override;
    bool addStateOutputObserver(Observer* observer) override;
    // Deletes the published wrapper, whichever object it is called on.
    void destroyInstance() override;
    ParameterPtr getControlInput(int32_t parameterId) override;
    ParameterPtr getControlInput(int32_t parameterId, int32_t pattern, int32_t segment, int32_t action) override;
    void getElementDescription(std::string& text, int32_t pattern, int32_t segment, int32_t action) override;
    void getElementSize(int32_t& first, int32_t& second, bool flag) override;
    bool getElementTitle(std::string& title) override;
    void getIteratorPatternTitle(std::string& title) override;
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override;
    void getIteratorScaledExtendY(double& value) override;
    void getIteratorSegmentTitle(std::string& title) override;
    bool getLastSeparatorIndex(int32_t& index) override;
    bool getNextSeparatorIndex(int32_t& index) override;
    ParameterPtr getProcessorControlInput(int32_t parameterId) override;
    // All twelve outputs have the same type, so the compiler cannot notice two swapped arguments;
    // keep the order equal at every call.
    bool getRangeOfCoordinates(float& o1, float& o2, float& o3, float& o4, float& o5, float& o6, float& o7, float& o8,
                               float& o9, float& o10, float& o11, float& o12) override;
    void getSizeAtPosition(int32_t& patterns, int32_t& segments, int32_t& actions) override;
    bool getSuggestedPresserFoot(std::string& text) override;
    ParameterPtr getTreeElementProperty(int32_t pattern, int32_t segment, int32_t action, int32_t parameterId) override;
    // Answers false for every position and ignores its arguments.
    bool getTreeSewCommand(int32_t, int32_t, int32_t) override { return false; }
    ParameterPtr getUpdatedStateOutput(int32_t parameterId) override;
    ParameterPtr getUpdatedStateOutput(int32_t parameterId, int32_t pattern, int32_t segment, int32_t action) override;
    bool getUpperPatternIndex(int32_t& index) override;
    bool getVisualStitchSnapshot(int32_t pattern, int32_t segment, MSBI::CSewCombinationStitches* snapshot,
                                 const std::vector<double>* allowedRangesX, bool* inRange, int32_t, int32_t) override;
    bool hasLengthMeasuringMode(int32_t pattern) override;
    bool hasOrientation(bool currentPatternOnly) override;
    bool isAtSecondActionOfFirstSegment() override;
    bool isCurrentPositionValid(int32_t& pattern, int32_t& segment, int32_t& action) override;
    bool isProcessed() override;
    bool isSidewayMotion() override;
    bool isStitchModified() override;
    bool process(bool flag) override;
    bool removeControlInputObserver(Observer* observer) override;
    bool removeStateOutputObserver(Observer* observer) override;
    void reset() override;
    bool rewind(int32_t pattern, int32_t segment, int32_t action, bool flag) override;
    // The flags are unnamed bools that convert to int32_t silently; the overloads are told apart
    // by argument count, four here and seven with a position.
    bool setControlInputRange(ParameterPtr parameter, bool, bool, bool) override;
    bool setControlInputRange(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action, bool, bool,
                              bool) override;
    bool setControlLinkValue(ParameterPtr parameter, bool, bool, bool, bool) override;
    bool setControlLinkValue(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action, bool, bool, bool,
                             bool) override;
    void setGlobalProcessingFlag(bool flag) override;
    void setUp(bool flag) override;
    void setupSegment(int32_t pattern, int32_t segment) override;

private:
    // Private, so objects can only be made from inside the class.
    CUsp2003Processor();
    // A plain pointer that carries no ownership; do not keep it across a change of combination.
    AElement* combination() const;
    AElement* element(int32_t pattern, int32_t segment, int32_t action) const;

    std::unique_ptr<CSwcUSPErrorHandler> itsErrorHandler;
    // Not owned through this member: destroying the members frees the error handler but leaves the
    // processor alone.
    CProcessor* itsIProcessor = nullptr;

    static CUsp2003Processor* myInstance;
};

}  // namespace USP
