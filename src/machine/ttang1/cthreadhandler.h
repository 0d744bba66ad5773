#pragma once
// Loads the parameters of the selected thread type: for TQX_TTA_CURRENT_THREAD
// = N the stored group "TTA_THREAD_" + N, whose parameters it announces. It
// alone answers the change requests of the thread type: a thread whose set
// loads is kept in the group that stores the thread type, and announced.
#include <memory>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "symi/cconfirmationtoken.h"

namespace PARI {
class CParamSetPacker;
class CPublicParamSetPacker;
}  // namespace PARI
namespace PLAI {
class IPersistenceMGR;
}

namespace TTANG1 {

class CThreadHandler : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kPrefix = "TTA_THREAD_";
    static constexpr int32_t kCurrentThread = 502;
    static constexpr const char* kStandardThread = "Standard";

    explicit CThreadHandler(PLAI::IPersistenceMGR* persistence);
    ~CThreadHandler() override;

    // Loads the current thread ("Standard" while none is published) and releases the token
    // whatever the result.
    void calibrate(SYMI::CConfirmationTokenPtr token);
    bool loadThread(const std::string& name);
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void setPersistence(PLAI::IPersistenceMGR* persistence) { persistence_ = persistence; }
    // The group that holds and stores the thread type (not owned); none keeps it for the run only.
    void setGroup(PARI::CPublicParamSetPacker* group) { group_ = group; }

private:
    void announceCurrent(const std::string& name);
    void keep(const MMU::CRcPtrConst<PARI::CParameter>& request);

    PLAI::IPersistenceMGR* persistence_;
    PARI::CPublicParamSetPacker* group_ = nullptr;
    std::unique_ptr<PARI::CParamSetPacker> thread_;
};

}  // namespace TTANG1
