#pragma once
// The embroidery start-up control: loads the parameter group "EBY", checks the
// module connection in the calibrate phase with the script
// "_check_module_connection.xml" of the embroidery archive and, when it
// succeeds, starts every other script of that archive; sets the machine's
// thread tension each time embroidery is entered. Runs on the "EBY" thread.
#include <memory>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "pari/cmsgparchangeparameter.h"
#include "symi/cconfirmationtoken.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace EBY {

class CEbyControl : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    static constexpr const char* kArchive = "embroideryscripts.zip";
    static constexpr const char* kCheckScript = "_check_module_connection.xml";

    explicit CEbyControl(std::string archive = kArchive);
    ~CEbyControl() override;

    // Runs the connection check; the token is held until the script has ended.
    void runCheckModuleConnection(SYMI::CConfirmationTokenPtr token);
    // Loads the group "EBY"; false (with a trace) when it does not load.
    bool loadParamSet();
    // Embroidery/Default and Service 131 and 132 apply the embroidery thread tension.
    void onRunModeEntered(int32_t runMode, int32_t subMode);
    // Requests TQX_THREAD_TENSION = EBY_THREAD_TENSION + EBY_THREAD_TENSION_OFFSET
    // when both were published.
    void applyEmbroideryThreadTension();

    void onFailed() override;
    void onSuccessful() override;

    bool isCheckRunning() const { return executer_ != nullptr; }

private:
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender changeSender_;
    SYMI::CConfirmationTokenPtr calibrateToken_;
    CMDI::CCmdExecuter* executer_ = nullptr;
    std::unique_ptr<PARI::CPublicParamSetPacker> paramSet_;
    std::string archive_;
};

}  // namespace EBY
