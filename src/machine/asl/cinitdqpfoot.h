#pragma once
// Brings a freshly attached foot into service, as one command of the
// controller's first runner: reads the application, boot-loader and hardware
// versions, asks the download whether newer firmware is on offer, makes sure
// the foot runs its application (starting it from the boot loader) and reads
// the sensor resolutions. The requester hears applicationStarted,
// downloadIsNecessary or commandFailed.
#include <cstdint>

#include "asl/cdqpcommand.h"
#include "asl/idqpfootcb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CCommandRunner;
class CDownload;
class CDqpVersions;
class CGetMode;
class CGetResolutionX;
class CGetResolutionY;
class CGetVersion;
class CStartApplication;

class CInitDqpFoot : public OMReactive, public CDqpCommand, public IDQPFootCB {
public:
    enum EState {
        None,
        idle,
        sendingCommandFailed,
        gettingBootloaderVersion,
        gettingHardwareVersion,
        gettingMode,
        startingApplication,
        gettingResolutionX,
        gettingResolutionY,
        terminationPrepared
    };

    // Not on the framework's main thread (fatal).
    CInitDqpFoot(CDQPReader* reader, CDQPWriter* writer, OMThread* thread);
    ~CInitDqpFoot() override;

    void start(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }
    void setCommandRunner(CCommandRunner* runner) { runner_ = runner; }
    void setDownload(CDownload* download) { download_ = download; }
    void setGetMode(CGetMode* command) { mode_ = command; }
    void setGetResolutionX(CGetResolutionX* command) { resolutionX_ = command; }
    void setGetResolutionY(CGetResolutionY* command) { resolutionY_ = command; }
    void setGetVersion(CGetVersion* command) { version_ = command; }
    void setStartApplication(CStartApplication* command) { startApplication_ = command; }

    // Asks the application version; its answer starts the statechart's run.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;
    // A resolution command failed (not timed out) in the last run.
    bool isResolutionRequestFailed() const { return resolutionRequestFailed_; }

    void applicationStarted() override;
    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    void downloadIsNecessary() override;
    void modeIs(char mode) override;
    // No command of this procedure reports a page size (fatal).
    void pageSizeIs(uint8_t words) override;
    void resolutionIs(float resolution) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }

private:
    void run(CDqpCommand* command);
    void requestVersion(const char* text, char kind);
    void resetVersions();
    void reportFailure();

    bool resolutionRequestFailed_ = false;
    CDqpVersions* versions_ = nullptr;
    CCommandRunner* runner_ = nullptr;
    CDownload* download_ = nullptr;
    CGetMode* mode_ = nullptr;
    CGetResolutionX* resolutionX_ = nullptr;
    CGetResolutionY* resolutionY_ = nullptr;
    CGetVersion* version_ = nullptr;
    CStartApplication* startApplication_ = nullptr;
    OMStatechartOf<CInitDqpFoot> chart_{this, "CInitDqpFoot"};
};

}  // namespace ASL
