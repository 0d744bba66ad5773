// The stitch-regulator foot's line and commands: the commands against the
// emulated foot of the authored machine, and the runner's queue, retries,
// time-outs and line errors on a scripted line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asl/aslevents.h"
#include "asl/ccommand.h"
#include "asl/ccommandrunner.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpversions.h"
#include "asl/cfillbuffer.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetled.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetsurfacequality.h"
#include "asl/cgetversion.h"
#include "asl/cgetxydata.h"
#include "asl/cpagewrite.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/csetled.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cstartmeasurement.h"
#include "asl/cstopmeasurement.h"
#include "footfixture.h"
#include "iopmgr/ciopointmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pfe/cdqpoutputpoint.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"

namespace asl_tests {

TEST_F(FootTest, TheEmulatedFootTellsItsIdentity) {
    emulatedFoot();
    CDqpVersions* versions = versions_.get();
    auto* mode = command<CGetMode>();
    auto* version = identity<CGetVersion>();
    // The kind of version is static, not part of the command, so one command object can ask for
    // several versions, provided the kind is set before each run.
    const auto ask = [&](char kind) {
        CGetVersion::setVersionKind(kind);
        return run({version});
    };
    // A freshly started foot reports mode p; after the start command the same question gives a.
    // The command object is queued a second time, which is allowed once its earlier run has
    // reported.
    EXPECT_EQ(run({mode}), (Lines{"mode p"}));
    EXPECT_EQ(ask('H'), (Lines{"done"}));
    EXPECT_EQ(ask('B'), (Lines{"done"}));
    EXPECT_EQ(run({command<CStartApplication>(), mode}), (Lines{"done", "mode a"}));
    EXPECT_EQ(ask('E'), (Lines{"done"}));
    EXPECT_EQ(versions->getHardwareRevision(), "0030");
    EXPECT_EQ(versions->getBootloaderVersion(), "0027");
    EXPECT_EQ(versions->getApplicationVersion(), "0033");
    // Only the resolutions have a report of their own. The other values show up as "done" and have
    // to be looked up in the identity record.
    EXPECT_EQ(run({identity<CGetResolutionX>(), identity<CGetResolutionY>(), identity<CGetChassisNumber>(),
                   identity<CGetProductionDate>(), identity<CGetSerialNumber>()}),
              (Lines{"resolution 0.010000", "resolution 0.010000", "done", "done", "done"}));
    EXPECT_FLOAT_EQ(versions->getResolutionY(), 0.01f);
    EXPECT_EQ(versions->getChassisNumber(), "06333355");
    EXPECT_EQ(versions->getProductionDate(), "06122006");
    EXPECT_EQ(versions->getSerialNumber(), "3333335566");
    // Published as the parameters of the foot's identity.
    EXPECT_EQ(published(CDqpVersions::DQP_HARDWAREREVISION), "0030");
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "3333335566");
    // A reset publishes the empty values too. The drain lets that delivery finish before the
    // parameter is looked up, and the result is an empty string, not the "none" of a parameter
    // that had no value yet.
    threads_.runOn(asl_, [&] { versions->reset(); });
    threads_.drain();
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "");
}

TEST_F(FootTest, TheEmulatedFootSwitchesItsLedAndMeasures) {
    emulatedFoot();
    run({command<CStartApplication>()});
    CSetLed* set = command<CSetLed>();
    CGetLed* get = command<CGetLed>();
    // The wanted state is static and shared by the set commands, so it is set before the command
    // is queued. Reading the LED back shows that the foot has really switched.
    CSetLed::setLed(true);
    EXPECT_EQ(run({set, get}), (Lines{"done", "led on"}));
    CSetLed::setLed(false);
    EXPECT_EQ(run({set, get}), (Lines{"done", "led off"}));
    auto* xy = command<CGetXYData>();
    // The first telegram comes with the foot's next 10 ms frame.
    EXPECT_EQ(run({command<CStartMeasurement>(), stop_->getCommand(), xy, command<CGetSurfaceQuality>(), get}, 3),
              (Lines{"done", "done", "xy 0,0", "led off"}));  // the quality is not reported
    run({xy});
}

TEST_F(FootTest, TheEmulatedBootLoaderTakesAPageAndReadsItBack) {
    emulatedFoot();
    CPage::setPageSize(32);
    // 64 bytes from 0x30 to 0x6F fill a page of 32 words exactly. They go into four records of 16
    // from byte address 0x200, which is word address 0x100.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<uint8_t>(0x30 + i));
    std::string records;
    for (int i = 0; i < 4; ++i)
        records +=
            hexRecord(static_cast<uint16_t>(0x200 + 16 * i), {bytes.begin() + 16 * i, bytes.begin() + 16 * i + 16});
    const auto owned = pageOf(records + ":00000001FF\r\n");
    const CPage& page = *owned;
    ASSERT_EQ(page.getByteCount(), 64u);
    ASSERT_EQ(page.getWordAddress(), 0x100);
    auto* fill = command<CFillBuffer>();
    auto* read = command<CReadProgrammMemory>();
    // The commands keep a pointer to the page, so the page has to outlive the runs. Address, page
    // and index are set before the commands are queued, because run() passes no arguments to them.
    threads_.runOn(asl_, [&] {
        CSetAddress::setAddress(0x100);
        fill->setPage(&page);
        read->setPage(&page);
        read->setByteIndex(0);
    });
    EXPECT_EQ(run({command<CGetPageSize>(), command<CSetAddress>(), fill, command<CPageWrite>(), read}),
              (Lines{"page size 32", "done", "done", "done", "done"}));
    // Moving the index makes the comparison fail: the page holds 0x34 and 0x35 at index 4, while
    // the foot delivers the word after the first one, made of 0x32 and 0x33.
    threads_.runOn(asl_, [&] { read->setByteIndex(4); });  // the foot reads on: bytes 2, 3 come next
    EXPECT_EQ(run({read}), (Lines{"failed"}));
    // A page that cannot be sent is refused before anything goes on the line.
    CPage::setPageSize(129);
    // The page size of 129 words is needed to build the page that is too large: sixteen records
    // make 256 bytes, still below 258, so the last record of 2 bytes is taken as well. With 128
    // words the page would be full at 256.
    std::string large;
    for (int i = 0; i < 16; ++i) large += hexRecord(static_cast<uint16_t>(16 * i), std::vector<uint8_t>(16, 1));
    const auto empty = pageOf(":00000001FF\r\n");
    const auto odd = pageOf(hexRecord(0, {1, 2, 3}) + ":00000001FF\r\n");
    const auto tooLarge = pageOf(large + hexRecord(256, {1, 2}) + ":00000001FF\r\n");
    ASSERT_EQ(tooLarge->getByteCount(), 258u);
    // The refusals are an empty page, an odd number of bytes, which cannot be split into words,
    // and 258 bytes. The report comes without a tick, so no time-out is involved.
    for (const CPage* refused : {empty.get(), odd.get(), tooLarge.get()}) {
        threads_.runOn(asl_, [&] { fill->setPage(refused); });
        EXPECT_EQ(run({fill}), (Lines{"failed"}));
    }
    // The plain command sends whatever byte is set here; the byte is static and stays set for
    // later uses.
    CCommand::setCommandByte('e');
    EXPECT_EQ(run({command<CCommand>()}), (Lines{"done"}));
}

TEST_F(FootTest, WrongAnswersAreRetriedTwice) {
    scriptedLine();
    auto* mode = command<CGetMode>();
    // A write takes one answer from the script, so two wrong answers and a right one mean three
    // writes: the first attempt and two retries.
    scripted_.answers = {"x", "x", "a"};
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({mode}), (Lines{"mode a"}));
    EXPECT_EQ(scripted_.written.size(), 3u);
    auto* led = command<CGetLed>();
    // The third wrong answer uses up the retries. The right one behind it stays in the queue,
    // which proves that there was no fourth write.
    scripted_.answers = {"L\2", "L\2", "L\2", "L\1"};
    EXPECT_EQ(run({led}), (Lines{"failed"}));  // 'L' with 2 is wrong; the third ends the series
    EXPECT_EQ(scripted_.answers.size(), 1u);
    EXPECT_TRUE(trace.contains("DQP-Command execution command CGetLed failed. First character:L"));
}

TEST_F(FootTest, TimeOutsAndWrongAnswersCountApart) {
    scriptedLine();
    auto* led = command<CGetLed>();
    // An empty string is taken from the script but delivers nothing, so it plays the part of
    // silence. Time-outs and wrong answers have a budget of two retries each: two and two are
    // survived, and the fifth write gets the right answer.
    scripted_.answers = {"", "", "Lx", "Lx", std::string("L\1", 2)};
    // Two time-outs of 100 ms, then two wrong answers, then the right one.
    EXPECT_EQ(run({led}, 40), (Lines{"led on"}));
    EXPECT_EQ(scripted_.written.size(), 5u);
    // Three time-outs end the series; the runner goes on with the next command.
    auto* set = command<CSetLed>();
    // Three silent attempts go to the LED question and the last answer to the set command, so
    // "done" shows that the failed command did not block the queue.
    scripted_.answers = {"", "", "", "\x06"};
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({led, set}, 60), (Lines{"timeout", "done"}));
    EXPECT_TRUE(trace.contains("DQP-Command execution:  Uart Timeout"));
}

TEST_F(FootTest, LineErrorsUseTheReadersBudget) {
    scriptedLine();
    auto* led = command<CGetLed>();
    // The line stays silent and no ticks are given, so neither a wrong answer nor a time-out can
    // end the command; only the errors sent below count.
    scripted_.answers = {"", "", "", ""};
    testsupport::TraceCapture trace;
    run({led});
    for (int kind : {1, 9}) {
        // The error is raised on "ASL", the thread on which the rest of the link works. Two errors
        // lead to a retry each and no report; the third ends the command with "failed".
        threads_.runOn(asl_, [&] { scripted_.error(kind); });
        threads_.drain();
    }
    EXPECT_TRUE(requester_.take().empty());  // two retries
    threads_.runOn(asl_, [&] { scripted_.error(4); });
    threads_.drain();
    EXPECT_EQ(requester_.take(), (Lines{"failed"}));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_Parity!"));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_None!"));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_Break!"));
}

TEST_F(FootTest, TheQueueHoldsSixteenAndCancelsWithoutReports) {
    scriptedLine();
    auto* first = command<CGetLed>();  // 100 ms per attempt
    std::vector<CDqpCommand*> many;
    // Seventeen commands behind the first are one more than the queue can hold once the first has
    // been taken out to run.
    for (int i = 0; i < 17; ++i) many.push_back(command<CStartBootloaderMode>());
    const auto queue = [&] {
        // The commands are added in one job on "ASL", so the queue fills up behind the first
        // command before the drain lets the thread go on.
        threads_.runOn(asl_, [&] {
            runner_->addToCmdList(first, &requester_);
            for (CDqpCommand* c : many) runner_->addToCmdList(c, &requester_);
        });
        threads_.drain();
    };
    // Nothing answers: the first command waits while the others queue.
    queue();
    // A single write shows that the waiting commands do not touch the line while the first has no
    // answer.
    EXPECT_EQ(scripted_.written.size(), 1u);
    threads_.runOn(asl_, [&] { runner_->deleteLastCommands(); });
    threads_.drain();
    EXPECT_EQ(runner_->getState(), CCommandRunner::idle);
    // Its late answer reports nothing.
    threads_.runOn(asl_, [&] { scripted_.arrive(std::string("L\1", 2)); });
    threads_.drain();
    EXPECT_TRUE(requester_.take().empty());
    // The next command runs normally.
    auto* mode = command<CGetMode>();
    scripted_.answers = {"a"};
    EXPECT_EQ(run({mode}, 40), (Lines{"mode a"}));
    // The first times out three times while sixteen wait: the seventeenth was dropped.
    scripted_.written.clear();
    // Three empty answers use up the attempts of the first command; the acknowledgements behind
    // them serve the sixteen that wait, with one to spare.
    scripted_.answers = {"", "", ""};
    for (int i = 0; i < 17; ++i) scripted_.answers.push_back("\x06");
    queue();
    for (int i = 0; i < 40; ++i) {
        threads_.advance(1);
        threads_.drain();
    }
    const Lines lines = requester_.take();
    // One report for the first command and sixteen for the queue. The dropped command gives no
    // report at all, so a caller cannot learn of the loss from its callback.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), "timeout");
    EXPECT_EQ(scripted_.written.size(), 3u + 16u);
}

// Needs no foot and no thread: the events are made and examined directly. The ids are fixed
// numbers here, so a new event placed between the others would be noticed.
TEST(AslEvents, IdsTypeTestsAndTokens) {
    EXPECT_EQ(evASLStartSewing::kId, 8201);
    EXPECT_EQ(evASLStreamErrorOccurred::kId, 8232);
    EXPECT_EQ(evASLDoStop::kId, 8242);
    evASLDoStop stop;
    EXPECT_TRUE(stop.isTypeOf(8242));
    EXPECT_FALSE(stop.isTypeOf(8241));
    // A token event holds a share of its token until it goes.
    Outcome outcome;
    {
        evASLDoPrepareTerminate empty;
        EXPECT_FALSE(empty.token);
        // The temporary pointer is gone at the end of the statement, so the event holds the only
        // share. The token confirms when its last share goes: done is 0 before the delete and 1
        // after it.
        auto* event = new evASLDoPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        EXPECT_EQ(outcome.done, 0);
        delete event;
    }
    EXPECT_EQ(outcome.done, 1);
    // The stream completions are reused: not deleted after their dispatch.
    evASLOnStreamReceived received;
    // An event that its owner uses again must not be deleted by the dispatcher, or the owner would
    // be left with a dead object. A read request is made anew for its use and is deleted after it.
    EXPECT_FALSE(received.getDeleteAfterConsume());
    evASLStreamErrorOccurred error(3);
    EXPECT_FALSE(error.getDeleteAfterConsume());
    EXPECT_TRUE(evASLRead(nullptr, 3).getDeleteAfterConsume());
}

}  // namespace asl_tests
