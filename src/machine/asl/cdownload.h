#pragma once
// Writes new firmware into the foot, as one command of the controller's first
// runner: switches the foot into its boot loader, reads its versions and page
// size, reads the firmware file that the owned update table names into pages,
// erases the chip, writes page by page, reads every word back and starts the
// new application. Each foot command is queued on the second runner with this
// procedure as requester. The requester hears commandDone, commandFailed (a
// message box first when the file cannot be read) or commandTimeout after two
// repetitions of the whole download. A download starts only after execute:
// a late completion while a failure report waits is dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "asl/cdqpcommand.h"
#include "asl/idqpfootcb.h"
#include "framework/omprotected.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "msgi/cmsgtimer.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CCommand;
class CCommandRunner;
class CDqpVersions;
class CFillBuffer;
class CGetMode;
class CGetPageSize;
class CGetVersion;
class CPage;
class CPageWrite;
class CReadProgrammMemory;
class CSetAddress;
class CStartApplication;
class CStartBootloaderMode;
class CUpdateTable;

class CDownload : public OMReactive, public CDqpCommand, public IDQPFootCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState {
        None,
        idle,
        tm1,
        tm2,
        tm3,
        readingFailed,
        wrongResult,
        timeout,
        gettingMode,
        startingBootloaderMode,
        gettingBootloaderVersion,
        gettingApplicationVersion,
        gettingHardwareVersion,
        gettingPageSize,
        erasingChip,
        tm,
        settingAddress,
        downloadingFirmware_tm2,
        fillingBuffer,
        downloadingFirmware_tm3,
        writingPage,
        tm5,
        downloadingFirmware_tm1,
        tm4,
        settingStartAddress,
        readingProgrammMemory,
        startingApplication,
        helper,
        terminationPrepared
    };
    static constexpr const char* kMessage =
        "Please check if USB-stick is connected and if update software is on USB-stick.";

    // Not on the framework's main thread; the version record is required (fatal).
    CDownload(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions, OMThread* thread);
    ~CDownload() override;

    void start(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    // Loads the update table through the persistence manager; false without one.
    virtual bool loadUpdateTable();
    // The update table's decision for the foot's versions.
    bool isDownloadNecessary();
    CUpdateTable& getUpdateTable() { return *updateTable_; }

    void setCommandRunner(CCommandRunner* runner) { runner_ = runner; }
    void setGetMode(CGetMode* command) { mode_ = command; }
    void setGetVersion(CGetVersion* command) { version_ = command; }
    void setGetPageSize(CGetPageSize* command) { pageSize_ = command; }
    void setCommand(CCommand* command) { command_ = command; }
    void setStartBootloaderMode(CStartBootloaderMode* command) { bootloader_ = command; }
    void setSetAddress(CSetAddress* command) { address_ = command; }
    void setFillBuffer(CFillBuffer* command) { fill_ = command; }
    void setPageWrite(CPageWrite* command) { pageWrite_ = command; }
    void setReadProgrammMemory(CReadProgrammMemory* command) { read_ = command; }
    void setStartApplication(CStartApplication* command) { startApplication_ = command; }

    // Asks the boot-loader version; its answer starts the download.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;

    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    void downloadIsNecessary() override;
    void modeIs(char mode) override;
    // Sets the page size of the pages read afterwards.
    void pageSizeIs(uint8_t words) override;

    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    size_t getPageCount() const { return pages_.size(); }

protected:
    virtual void reportDownloadFailed();
    virtual void downloadDone();

private:
    void run(CDqpCommand* command);
    void runVersion(char kind);
    void startDelay(uint32_t ms);
    void queryMode();
    void setPageAddress(uint16_t wordAddress);
    bool nextPage();
    void startVerification();
    bool verifyStep();
    void retryFillBuffer();
    void retryVerification();
    void clearPages();
    bool readFirmware();
    void showMessage(const char* text);
    const CPage* current() const { return pages_[currentPage_]; }

    std::unique_ptr<CUpdateTable> updateTable_;
    std::vector<CPage*> pages_;
    size_t currentPage_ = 0;
    int32_t verifyIndex_ = 0;
    bool newPageStarted_ = false;
    uint32_t retryCount_ = 0;
    uint32_t maxModeQueries_ = 5;
    bool delayElapsed_ = false;
    bool fileRead_ = false;
    // execute was called and no report has been made since.
    bool requested_ = false;
    OMTimeoutHandle pageTimeout_{this};
    OMProtected lock_;

    CCommandRunner* runner_ = nullptr;
    CGetMode* mode_ = nullptr;
    CGetVersion* version_ = nullptr;
    CGetPageSize* pageSize_ = nullptr;
    CCommand* command_ = nullptr;
    CStartBootloaderMode* bootloader_ = nullptr;
    CSetAddress* address_ = nullptr;
    CFillBuffer* fill_ = nullptr;
    CPageWrite* pageWrite_ = nullptr;
    CReadProgrammMemory* read_ = nullptr;
    CStartApplication* startApplication_ = nullptr;
    OMStatechartOf<CDownload> chart_{this, "CDownload"};
};

}  // namespace ASL
