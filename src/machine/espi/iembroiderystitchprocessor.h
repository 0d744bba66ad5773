#pragma once
// One recalculation request being worked off: its id, its state and the way
// to stop it.
#include <cstdint>

namespace ESPI {

class IEmbroideryStitchProcessor {
public:
    enum State : int32_t { eCreated = 0, eRunning = 1, eFinished = 2 };

    virtual ~IEmbroideryStitchProcessor() = default;
    virtual int32_t getId() const = 0;
    virtual int32_t getState() const = 0;
    // The work reads and writes nothing more and ends soon.
    virtual void requestStop() = 0;
};

}  // namespace ESPI
