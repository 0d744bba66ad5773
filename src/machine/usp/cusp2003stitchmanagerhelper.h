#pragma once
// Defers the stitch manager's re-application of elongation after a pattern's
// elongation changed: each start replaces a pending one. Receives its timer on
// the thread that first made it.
#include <cstdint>

#include "msgi/cmsgtimer.h"

namespace USP {

class CUsp2003StitchManager;

class CUsp2003StitchManagerHelper : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr int32_t kDefaultDelayMs = 100;

    static CUsp2003StitchManagerHelper* instance();
    static void deleteInstance();

    // A null manager is ignored; the user callback may change the delay.
    void start(CUsp2003StitchManager* manager);
    void onTimeout();
    void onMsgTimer(const MSGI::CMsgTimer&) override { onTimeout(); }

private:
    CUsp2003StitchManagerHelper() = default;
    ~CUsp2003StitchManagerHelper() override = default;

    CUsp2003StitchManager* itsStitchManager = nullptr;

    static CUsp2003StitchManagerHelper* myInstance;
};

}  // namespace USP
