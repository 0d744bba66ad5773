#pragma once
// One parameter write of the add-on device: sends the change request, then
// waits for the owner's confirmation (any change of the id) or 5000 ms, and
// answers once. Finished writes stay in the pending-write list until the next
// write request removes them; a write to an id still pending is not answered.
#include <cstdint>
#include <list>
#include <string>

#include "kwli/cmsgkwlpackage.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"

namespace KWL {

class CKWL_SP_ChangeParam : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                            public KWLI::CMsgKWLPackage::CMsgKWLPackageSender,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr uint32_t kConfirmationMs = 5000;

    explicit CKWL_SP_ChangeParam(KWLI::CKWLPackagePtr package);
    ~CKWL_SP_ChangeParam() override;

    static void startWrite(const KWLI::CKWLPackagePtr& package);
    // Removes the finished writes; false when an unfinished one has the request's id.
    static bool isIdFree(const KWLI::CKWLPackagePtr& package);
    // Deletes every write (at the end of the program).
    static void clearPending();
    static size_t getPendingCount();

    static int32_t getParameterId(const KWLI::CKWLPackage& package);

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void finish(bool success);
    bool isFinished() const { return finished_; }

private:
    // True when a request went out or the value was already set.
    bool write();
    void arm();

    KWLI::CKWLPackagePtr package_;
    int32_t id_ = 0;
    bool finished_ = false;
    bool subscribed_ = false;

    static std::list<CKWL_SP_ChangeParam*>& pending();
};

}  // namespace KWL
