#pragma once
// One colour of a design.
#include "uepi/idesignelement.h"

namespace UEPI {

class IThreadData;

class IStopLayer : public IDesignElement {
public:
    virtual IThreadData* getThreadData() = 0;
};

}  // namespace UEPI
