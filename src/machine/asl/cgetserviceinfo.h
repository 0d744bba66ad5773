#pragma once
// Reads the foot's service information in one run, as one command of the
// controller's first runner: the boot-loader, application and hardware
// versions, a pause of 50 ms, then the chassis number, the serial number and
// the production date, each command queued on the second runner with this
// procedure as requester. The values go into the identity record, which
// announces them; the requester hears commandDone, or commandFailed at the
// first command that fails or times out.
#include <cstdint>

#include "asl/cdqpcommand.h"
#include "asl/idqpfootcb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CCommandRunner;
class CGetChassisNumber;
class CGetProductionDate;
class CGetSerialNumber;
class CGetVersion;

class CGetServiceInfo : public OMReactive,
                        public CDqpCommand,
                        public IDQPFootCB,
                        public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState {
        None,
        idle,
        sendingCommandFailed,
        gettingApplicationVersion,
        gettingHardwareVersion,
        pause,
        gettingSerialNumber,
        gettingChassisNumber,
        gettingProductionDate,
        helper,
        terminationPrepared
    };

    // Not on the framework's main thread (fatal).
    CGetServiceInfo(CDQPReader* reader, CDQPWriter* writer, OMThread* thread);
    ~CGetServiceInfo() override;

    void start(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    void setCommandRunner(CCommandRunner* runner) { runner_ = runner; }
    void setGetChassisNumber(CGetChassisNumber* command) { chassisNumber_ = command; }
    void setGetProductionDate(CGetProductionDate* command) { productionDate_ = command; }
    void setGetSerialNumber(CGetSerialNumber* command) { serialNumber_ = command; }
    void setGetVersion(CGetVersion* command) { version_ = command; }

    // Asks the boot-loader version; its answer starts the statechart's run.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;

    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    // No command of this procedure reports a page size (fatal).
    void pageSizeIs(uint8_t words) override;

    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }

private:
    void requestVersion(const char* text, char kind);
    void request(const char* text, CDqpCommand* command);
    void reportDone();
    void reportFailure();

    CCommandRunner* runner_ = nullptr;
    CGetChassisNumber* chassisNumber_ = nullptr;
    CGetProductionDate* productionDate_ = nullptr;
    CGetSerialNumber* serialNumber_ = nullptr;
    CGetVersion* version_ = nullptr;
    OMStatechartOf<CGetServiceInfo> chart_{this, "CGetServiceInfo"};
};

}  // namespace ASL
