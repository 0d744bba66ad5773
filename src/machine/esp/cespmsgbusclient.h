#pragma once
// The stitch processor's bus client on the "ESP" thread: queues the requests
// that arrive, works them off one after another through one processor at a
// time and moves on when a request's result or abort arrives.
#include <cstdint>
#include <list>

#include "framework/omstatechart.h"
#include "msbi/cebyrecalculateitem.h"
#include "msbi/cmsgbusclient.h"

namespace ESP {

class CEmbroideryStitchProcessor;

class CESPMsgBusClient : public MSBI::CMsgBusClient {
public:
    // Fatal without a thread.
    explicit CESPMsgBusClient(OMThread* thread);
    // Stops a running processor and waits for its run to end.
    ~CESPMsgBusClient() override;

    const char* getName() override { return "CESPMsgBusClient"; }

    void subscribeBus(int32_t priority) { MSBI::CMsgHandler::subscribe(priority); }
    void unsubscribeBus() {
        if (MSBI::CMsgHandler::isSubscribed()) MSBI::CMsgHandler::unsubscribe();
    }

    void onMsgEbyRecalculateStitchData(const MSBI::CMsgEbyRecalculateStitchData& message) override;
    void onMsgEbyRecalculateStitchDataAbort(const MSBI::CMsgEbyRecalculateStitchDataAbort& message) override;
    void onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& message) override;

    // 1 / density; 1 for a density within 0.00001 of 0.
    static float spacingFactorOf(float density);

    void startNextRequest(const MSBI::CEbyRecalculateItem& item);
    void finishRequest(int32_t requestId);

    // The id of the running request, 0 when idle; the ids waiting (the running one first).
    int32_t getCurrentId() const;
    std::list<int32_t> getPendingIds() const;

private:
    static constexpr int32_t kPollMs = 10;

    // Sets the stop request, waits until the run has ended and lets go of it.
    void stopCurrent();

    OMStatechartOf<CESPMsgBusClient> espChart_{this, "CESPMsgBusClient"};
    CEmbroideryStitchProcessor* current_ = nullptr;
    std::list<MSBI::CEbyRecalculateItem> pending_;
};

}  // namespace ESP
