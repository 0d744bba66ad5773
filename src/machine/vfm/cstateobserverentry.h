#pragma once
// The handler's record of one state observer: filters the triggers' reports
// into strictly alternating entries and exits, starting with an entry.
#include <cstdint>
#include <vector>

#include "vfm/istateobserver.h"

namespace VFM {

class CStateObserverEntry : public IStateObserver {
public:
    explicit CStateObserverEntry(IStateObserver* observer) : observer_(observer) {}

    void onStateEntered(int32_t functionId) override;
    void onStateExited(int32_t functionId) override;
    // False when the code is listed already.
    bool addEnterFunction(int32_t functionId) { return addTo(enterFunctions_, functionId); }
    bool addExitFunction(int32_t functionId) { return addTo(exitFunctions_, functionId); }
    bool isEntered() const { return entered_; }

private:
    static bool addTo(std::vector<int32_t>& list, int32_t functionId);

    bool entered_ = false;
    IStateObserver* observer_;
    std::vector<int32_t> enterFunctions_;
    std::vector<int32_t> exitFunctions_;
};

}  // namespace VFM
