#include "asl/cdownload.h"

#include <string>

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/ccommand.h"
#include "asl/ccommandrunner.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"
#include "asl/cfillbuffer.h"
#include "asl/cfirmwarefile.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetversion.h"
#include "asl/cpage.h"
#include "asl/cpagewrite.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cupdatetable.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "plai/ipersistencemgr.h"

namespace ASL {

CDownload::CDownload(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions, OMThread* thread)
    : OMReactive(thread), CDqpCommand(reader, writer), updateTable_(std::make_unique<CUpdateTable>(versions)) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CDownload;
    const auto delay = [](uint32_t ms) { return [ms](C& o) { o.startDelay(ms); }; };
    auto working = chart_.orState("working");
    auto idleParent = chart_.orState("downloadIdle", working).entry(traced("downloadIdle"));
    auto idleState = chart_.leaf("idle", idleParent).tag(idle);
    auto tm1State = chart_.leaf("tm1", idleParent).tag(tm1).entry(delay(10));
    auto tm2State = chart_.leaf("tm2", idleParent).tag(tm2).entry(delay(10));
    auto tm3State = chart_.leaf("tm3", idleParent).tag(tm3).entry(delay(10));
    auto readingFailedState = chart_.leaf("readingFailed", idleParent).tag(readingFailed).entry([](C& o) {
        o.requested_ = false;
        trace(TCSI::TL_INFO, "Download failed: Problems in reading from USB-Stick or compatibility of versions.");
        o.clearPages();
        o.updateTable_->clearVersions();
        o.callback_->commandFailed();
        o.finish();
    });
    auto wrongResultState = chart_.leaf("wrongResult", idleParent).tag(wrongResult).entry([](C& o) {
        o.requested_ = false;
        o.clearPages();
        o.reportDownloadFailed();
    });
    auto timeoutState = chart_.leaf("timeout", idleParent).tag(timeout).entry([](C& o) {
        o.requested_ = false;
        trace(TCSI::TL_ERROR, "DQP-Command execution command CDownload failed: Command Timeout.");
        o.clearPages();
        o.CDqpCommand::onTimeout();
    });

    auto running = chart_.orState("downloadRunning", working);
    auto preparing = chart_.orState("preparingDownload", running).entry([](C& o) {
        trace(TCSI::TL_INFO, "preparingDownload");
        o.retryCount_ = 0;
        o.queryMode();
    });
    auto modeState = chart_.leaf("gettingMode", preparing).tag(gettingMode).entry(traced("gettingMode"));
    auto bootloaderMode = chart_.leaf("startingBootloaderMode", preparing)
                              .tag(startingBootloaderMode)
                              .entry(traced("startingBootloaderMode"));
    auto bootloaderVersion = chart_.leaf("gettingBootloaderVersion", preparing)
                                 .tag(gettingBootloaderVersion)
                                 .entry(traced("gettingBootloaderVersion"));
    auto applicationVersion = chart_.leaf("gettingApplicationVersion", preparing)
                                  .tag(gettingApplicationVersion)
                                  .entry(traced("gettingApplicationVersion"));
    auto hardwareVersion = chart_.leaf("gettingHardwareVersion", preparing)
                               .tag(gettingHardwareVersion)
                               .entry(traced("gettingHardwareVersion"));
    auto pageSizeState =
        chart_.leaf("gettingPageSize", preparing).tag(gettingPageSize).entry(traced("gettingPageSize"));
    auto erasing = chart_.leaf("erasingChip", preparing).tag(erasingChip).entry(traced("erasingChip"));
    auto tmState = chart_.leaf("tm", preparing).tag(tm).entry(delay(1200));
    auto prepared = chart_.leaf("PREPARED_SUCCESSFULLYHelperState", preparing).tag(helper);
    auto preparingFailed = chart_.leaf("PREPARING_FAILEDHelperState", preparing).tag(helper);
    auto readFailed = chart_.leaf("preparingDownload_PREPARING_FAILEDHelperState", preparing).tag(helper);

    auto downloading = chart_.orState("downloadingFirmware", running).entry(traced("downloadingFirmware"));
    auto settingAddressState = chart_.leaf("settingAddress", downloading).tag(settingAddress);
    auto beforeFill =
        chart_.leaf("downloadingFirmware_tm2", downloading).tag(downloadingFirmware_tm2).entry(delay(160));
    auto filling = chart_.leaf("fillingBuffer", downloading).tag(fillingBuffer);
    auto beforeWrite =
        chart_.leaf("downloadingFirmware_tm3", downloading).tag(downloadingFirmware_tm3).entry(delay(10));
    auto writing = chart_.leaf("writingPage", downloading).tag(writingPage);
    auto afterWrite = chart_.leaf("tm5", downloading).tag(tm5).entry(delay(10));
    auto beforePage = chart_.leaf("downloadingFirmware_tm1", downloading)
                          .tag(downloadingFirmware_tm1)
                          .entry([](C& o) {
                              o.startDelay(10);
                              o.pageTimeout_.schedule(10);
                          })
                          .exit([](C& o) { o.pageTimeout_.cancel(); });
    auto afterFailedFill = chart_.leaf("tm4", downloading).tag(tm4).entry(delay(10));
    auto loaded = chart_.leaf("LOADED_SUCCESSFULLYHelperState", downloading).tag(helper);

    auto verifying = chart_.orState("verifying", running).entry(traced("verifying"));
    auto settingStart = chart_.leaf("settingStartAddress", verifying).tag(settingStartAddress);
    auto reading = chart_.leaf("readingProgrammMemory", verifying).tag(readingProgrammMemory);
    auto verified = chart_.leaf("VERIFIED_SUCCESSFULLYHelperState", verifying).tag(helper);

    auto starting =
        chart_.leaf("startingApplication", running).tag(startingApplication).entry(traced("startingApplication"));
    auto terminated = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    chart_.on<evASLDoPrepareTerminate>(running)
        .action([](C&) { trace(TCSI::TL_ERROR, "DoPrpareTerminate while downloading Dqp-Firmware."); })
        .to(idleState);
    chart_.on<evASLDoPrepareTerminate>(working).to(terminated);
    chart_.on<evASLCommandDone>(idleParent)
        .guard([](C& o) { return o.requested_; })
        .action([](C& o) { o.requested_ = false; })
        .to(running);
    chart_.on<evASLCommandFailed>(idleParent).to(wrongResultState);
    chart_.on<evASLCommandTimeout>(idleParent).to(timeoutState);
    chart_.on<evASLTimeElapsed>(tm1State).to(readingFailedState);
    chart_.on<evASLTimeElapsed>(tm2State).to(wrongResultState);
    chart_.on<evASLTimeElapsed>(tm3State).to(timeoutState);

    chart_.on<evASLCommandFailed>(preparing).to(tm2State);
    chart_.on<evASLCommandTimeout>(preparing).to(tm3State);
    chart_.on<evASLModeIs>(modeState)
        .guard([](C&, evASLModeIs& e) { return e.mode == 'a'; })
        .action([](C& o) { o.run(o.bootloader_); })
        .to(bootloaderMode);
    chart_.on<evASLModeIs>(modeState).action([](C& o) { o.runVersion('B'); }).to(bootloaderVersion);
    chart_.on<evASLCommandDone>(bootloaderMode).action(&C::queryMode).to(modeState);
    chart_.on<evASLCommandDone>(bootloaderVersion).action([](C& o) { o.runVersion('E'); }).to(applicationVersion);
    chart_.on<evASLCommandDone>(applicationVersion).action([](C& o) { o.runVersion('H'); }).to(hardwareVersion);
    chart_.on<evASLCommandDone>(hardwareVersion).action([](C& o) { o.run(o.pageSize_); }).to(pageSizeState);
    chart_.on<evASLCommandDone>(pageSizeState)
        .guard([](C& o) {
            o.fileRead_ = o.readFirmware();
            return !o.fileRead_;
        })
        .action([](C& o) { o.showMessage(kMessage); })
        .to(readFailed);
    chart_.on<evASLCommandDone>(pageSizeState)
        .guard([](C& o) { return !o.pages_.empty(); })
        .action([](C& o) {
            o.currentPage_ = 0;
            CCommand::setCommandByte('e');
            o.run(o.command_);
        })
        .to(erasing);
    chart_.on<evASLCommandDone>(pageSizeState)
        .action([](C& o) {
            o.currentPage_ = 0;
            o.showMessage(kMessage);
        })
        .to(preparingFailed);
    chart_.completion(preparingFailed).to(tm1State);
    chart_.completion(readFailed).to(tm1State);
    chart_.on<evASLCommandDone>(erasing).to(tmState);
    chart_.on<evASLTimeElapsed>(tmState)
        .action([](C& o) {
            o.retryCount_ = 0;
            o.fill_->setPage(o.current());
            o.setPageAddress(o.current()->getWordAddress());
        })
        .to(prepared);
    chart_.completion(prepared).to(downloading);

    chart_.on<evASLCommandFailed>(downloading).to(tm2State);
    chart_.on<evASLCommandTimeout>(downloading).to(tm3State);
    chart_.on<evASLCommandDone>(settingAddressState).to(beforeFill);
    chart_.on<evASLTimeElapsed>(beforeFill).action([](C& o) { o.run(o.fill_); }).to(filling);
    chart_.on<evASLCommandDone>(filling).to(beforeWrite);
    chart_.on<evASLCommandFailed>(filling).to(afterFailedFill);
    chart_.on<evASLTimeElapsed>(afterFailedFill).action(&C::retryFillBuffer).to(settingAddressState);
    chart_.on<evASLTimeElapsed>(beforeWrite).action([](C& o) { o.run(o.pageWrite_); }).to(writing);
    chart_.on<evASLCommandDone>(writing).to(afterWrite);
    chart_.on<evASLTimeElapsed>(afterWrite).guard(&C::nextPage).to(beforePage);
    chart_.on<evASLTimeElapsed>(afterWrite)
        .action([](C& o) {
            o.startVerification();
            o.retryCount_ = 0;
        })
        .to(loaded);
    chart_.onTimeout(pageTimeout_, beforePage)
        .action([](C& o) { o.setPageAddress(o.current()->getWordAddress()); })
        .to(settingAddressState);
    chart_.completion(loaded).to(verifying);

    chart_.on<evASLCommandFailed>(verifying).to(tm2State);
    chart_.on<evASLCommandTimeout>(verifying).to(tm3State);
    chart_.on<evASLCommandDone>(settingStart).action([](C& o) { o.run(o.read_); }).to(reading);
    chart_.on<evASLCommandDone>(reading)
        .guard(&C::verifyStep)
        .action([](C& o) { o.run(o.startApplication_); })
        .to(verified);
    chart_.on<evASLCommandDone>(reading)
        .guard([](C& o) { return o.newPageStarted_; })
        .action([](C& o) { o.setPageAddress(o.current()->getWordAddress()); })
        .to(settingStart);
    chart_.on<evASLCommandDone>(reading).action([](C& o) { o.run(o.read_); }).to(reading);
    chart_.on<evASLCommandFailed>(reading).action(&C::retryVerification).to(settingStart);
    chart_.completion(verified).to(starting);

    chart_.on<evASLCommandDone>(starting)
        .action([](C& o) {
            o.clearPages();
            o.downloadDone();
        })
        .to(idleState);
    chart_.on<evASLCommandFailed>(starting).to(tm2State);
    chart_.on<evASLCommandTimeout>(starting).to(tm3State);
    setRootState(chart_.getRoot());
}

CDownload::~CDownload() {
    setRootState(nullptr);
    pageTimeout_.cancel();
    clearPages();
    updateTable_->clearVersions();
}

void CDownload::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CDownload::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

bool CDownload::loadUpdateTable() {
    PLAI::IPersistenceMGR* manager = PLAI::IPersistenceMGR::getInstance();
    return manager != nullptr && manager->loadObject(*updateTable_);
}

bool CDownload::isDownloadNecessary() { return updateTable_->isDownloadNecessary(); }

void CDownload::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    take(callback, executor);
    requested_ = true;
    runVersion('B');
}

void CDownload::run(CDqpCommand* command) { runner_->addToCmdList(command, this); }

void CDownload::runVersion(char kind) {
    CGetVersion::setVersionKind(kind);
    run(version_);
}

void CDownload::startDelay(uint32_t ms) {
    if (!delayElapsed_) stop();
    delayElapsed_ = false;
    startSingleShot(ms);
}

void CDownload::queryMode() {
    if (retryCount_ < maxModeQueries_) {
        run(mode_);
        ++retryCount_;
        return;
    }
    trace(TCSI::TL_INFO, "cannot switch DQP-Foot from ApplicationMode to BootloaderMode.");
    post(new evASLCommandFailed());
}

void CDownload::setPageAddress(uint16_t wordAddress) {
    newPageStarted_ = false;
    CSetAddress::setAddress(wordAddress);
    run(address_);
}

bool CDownload::nextPage() {
    ++currentPage_;
    if (currentPage_ < pages_.size()) {
        fill_->setPage(current());
        return true;
    }
    currentPage_ = 0;
    return false;
}

void CDownload::startVerification() {
    newPageStarted_ = false;
    verifyIndex_ = 0;
    read_->setByteIndex(0);
    currentPage_ = 0;
    read_->setPage(current());
    setPageAddress(current()->getWordAddress());
}

bool CDownload::verifyStep() {
    bool done = false;
    verifyIndex_ += 2;
    if (static_cast<uint32_t>(verifyIndex_) == current()->getByteCount()) {
        ++currentPage_;
        verifyIndex_ = 0;
        if (currentPage_ >= pages_.size()) {
            done = true;
        } else {
            newPageStarted_ = true;
            read_->setPage(current());
        }
    }
    read_->setByteIndex(static_cast<uint32_t>(verifyIndex_));
    return done;
}

void CDownload::retryFillBuffer() {
    OMResourceGuard<OMProtected> guard(lock_);
    if (retryCount_ >= 2) {
        post(new evASLCommandFailed());
        trace(TCSI::TL_ERROR, "CFillBuffer failed.");
        return;
    }
    ++retryCount_;
    fill_->setPage(current());
    setPageAddress(current()->getWordAddress());
    trace(TCSI::TL_ERROR, "CFillBuffer failed. Retry again.");
}

void CDownload::retryVerification() {
    if (retryCount_ >= 2) {
        post(new evASLCommandFailed());
        trace(TCSI::TL_ERROR, "VerifyData failed.");
        return;
    }
    ++retryCount_;
    startVerification();
    trace(TCSI::TL_ERROR, "VerifyData failed. Retry again.");
}

void CDownload::clearPages() {
    for (CPage* page : pages_) delete page;
    pages_.clear();
    currentPage_ = 0;
}

bool CDownload::readFirmware() {
    clearPages();
    return CFirmwareFile::read(updateTable_->getUpdateFileName(), pages_);
}

void CDownload::showMessage(const char* text) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) bus->sendMsg(new MSBI::CMsgUIMessageBox(text, nullptr));
    trace(TCSI::TL_ERROR, std::string("Message: ") + text);
}

void CDownload::reportDownloadFailed() {
    trace(TCSI::TL_ERROR, "DQP-Command execution command CDownload failed.");
    reader_->resetUartDevice();
    writer_->onStreamSent();
    callback_->commandFailed();
    finish();
}

void CDownload::downloadDone() {
    requested_ = false;
    trace(TCSI::TL_INFO, "downloadDone");
    callback_->commandDone();
    finish();
}

void CDownload::commandDone() { post(new evASLCommandDone()); }

void CDownload::commandFailed() { post(new evASLCommandFailed()); }

void CDownload::commandTimeout() { post(new evASLCommandTimeout()); }

void CDownload::downloadIsNecessary() {
    trace(TCSI::TL_INFO, "downloadIsNecessary");
    callback_->downloadIsNecessary();
    finish();
}

void CDownload::modeIs(char mode) { post(new evASLModeIs(mode)); }

void CDownload::pageSizeIs(uint8_t words) {
    CPage::setPageSize(words);
    post(new evASLCommandDone());
}

void CDownload::onMsgTimer(const MSGI::CMsgTimer&) {
    delayElapsed_ = true;
    post(new evASLTimeElapsed());
}

}  // namespace ASL
