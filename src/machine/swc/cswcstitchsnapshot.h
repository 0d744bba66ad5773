#pragma once
// The stitch preview of the loaded combination: fetched from the pattern
// processor on request, published on the message bus (complete or as a
// delta), its pattern and combination sizes written into parameters, and the
// processor's position translated into the element pointer's indices. Lives
// on the sewing controller's thread.
#include <cstdint>

#include "msbi/csewcombinationstitches.h"
#include "swc/aswcobject.h"

namespace SWC {

class ISewingController;

class CSwcStitchSnapShot : public ASwcObject {
public:
    explicit CSwcStitchSnapShot(ISewingController* controller);
    ~CSwcStitchSnapShot() override;

    // Each only while the controller enables snapshots.
    virtual void requestCompleteSnapShot();
    virtual void requestPatternSnapShot(int32_t pattern);
    virtual void requestCompleteSnapShot2(int32_t first, int32_t second);
    virtual void resetSnapShot();
    // Publishes when a fetched or modified snapshot waits; a pending request
    // is fetched first. True when published.
    virtual bool sendSnapShot(int32_t pattern, double stretchFactor);

    // A negative pattern asks for the whole combination.
    void requestSnapShot(int32_t pattern, int32_t segment, int32_t action);
    // The reset of resetSnapShot whether or not snapshots are enabled: the
    // next send publishes an empty complete snapshot.
    void forceResetSnapShot();
    // Fetches the snapshot from the processor and writes the sizes; false when
    // switched off by configuration or when no combination is loaded.
    bool releaseSnapShot(int32_t pattern, int32_t segment, int32_t action);
    // The current pattern's snapshot (the whole combination in a multi-pattern
    // move), with the restricted X range opened to the machine range while
    // fetched when widen is set; null when the fetch failed.
    MSBI::CSewCombinationStitches* getSnapShotInMachineRange(bool widen);
    // Turns the processor's position into the element pointer's, where a
    // repeated segment is drawn once; true when the pointer wrapped.
    bool restateElementIndices(int32_t& pattern, int32_t& segment, int32_t& action, bool keepLoop);

    void resetSegmentLoopCount() { setSegmentLoopCount(0); }
    int32_t getSegmentLoopCount() const { return segmentLoopCount_; }
    int32_t getSegmentLoopOffset() const { return segmentLoopOffset_; }
    void clear() { stitchSnapShot_.clear(); }

    // The number of publications so far.
    int32_t getPublicationCount() const { return publicationCount_; }
    const MSBI::CSewCombinationStitches& getStitchSnapShot() const { return stitchSnapShot_; }

private:
    void setSegmentLoopCount(int32_t count);
    void setSegmentLoopOffset(int32_t offset);
    void traceTable();
    // The repeat count of the segment at the two positions of the snapshot, 0 when none.
    int32_t segmentValue(int32_t pattern, int32_t segment) const;

    ISewingController* itsISewingController_;
    int32_t requestedPattern_ = -1;
    int32_t requestedSegment_ = -1;
    int32_t requestedAction_ = -1;
    bool completeRequested_ = false;
    bool completePending_ = true;
    bool requestPending_ = false;
    bool readyToSend_ = false;
    int32_t lastPattern_ = -1;
    int32_t lastSegment_ = -1;
    int32_t lastAction_ = -1;
    int32_t publicationCount_ = 0;
    int32_t segmentLoopCount_ = 0;
    int32_t segmentLoopOffset_ = 0;
    MSBI::CSewCombinationStitches stitchSnapShot_;
};

}  // namespace SWC
