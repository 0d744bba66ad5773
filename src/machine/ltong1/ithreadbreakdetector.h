#pragma once
// A thread-break detector: asked once per evaluated stitch whether the lower
// thread has run out. Increments are the bobbin's counts since the last stitch,
// x and y the movement in mm; declutched stitches pull no thread; ignoring
// marks stitches whose answer the caller disregards (used in traces only).
#include <cstdint>

#include "seri/icomplextype.h"

namespace LTONG1 {

class IThreadBreakDetector : public SERI::IComplexType {
public:
    const char* getClassName() override { return "IThreadBreakDetector"; }
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Forgets the history.
    virtual void reset() = 0;
    // A diagnostic trace after a run-out; nothing by default.
    virtual void traceRunOut() {}
    virtual bool detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) = 0;

private:
    uint16_t id_ = 0;
};

}  // namespace LTONG1
