#pragma once
// One embroidery design.
#include "uepi/cueprecalcparams.h"
#include "uepi/cueptransform.h"
#include "uepi/idesignelement.h"

namespace UEPI {

class ILetteringData;
class IUepProgressCB;
class IUepStopWorkCB;

class IDesign : public IDesignElement {
public:
    virtual void setRecalculationParameters(const CUepRecalcParams& params) = 0;
    // Unique and positive; a combined design answers 0.
    virtual int getId() = 0;
    // Null when the design has no name.
    virtual const char* getName() = 0;
    // The number of leading stitches whose function is not 0.
    virtual int getFirstStitchIndex() = 0;
    virtual ILetteringData* getLetteringData() = 0;
    virtual CStopLayerIteratorAccess getStopLayerIterator() = 0;
    virtual bool needsRecalculation() = 0;
    // Null when nothing was started.
    virtual IUepStopWorkCB* recalculateStitches(IUepProgressCB* progress) = 0;
    // Joins stop layers of equal thread; true when something changed.
    virtual bool resequenceColors(bool avoidOverlap) = 0;
    virtual void resetFirstStitchFunction() {}
    virtual void setName(const char* name) = 0;
    virtual void transform(const CUepTransform& transform) = 0;
};

}  // namespace UEPI
