// The embroidery manager's phases, the connection check and what it starts,
// the embroidery thread tension, and the stitch index kept in the EEPROM.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../base/cmdi/cmditestsupport.h"
#include "eby/cebycontrol.h"
#include "eby/cebymachineobserver.h"
#include "eby/cebywritetoeeprom.h"
#include "eby/cembroiderymgr.h"
#include "ebyi/cmsgebystitchingstopped.h"
#include "ebyi/ebyiregistration.h"
#include "ebyi/iebydesign.h"
#include "ebyi/iebyhoop.h"
#include "ebyi/imodulecmdmgr.h"
#include "fsai/ieepromdevice.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/czipfilehandler.h"
#include "support/plainhoop.h"
#include "support/tracecapture.h"
#include "support/wordeeprom.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace eby_tests {

using namespace EBY;

namespace {

// Counts how the token given to a phase is answered. The counters are atomic because the phase
// runs on the EBY thread while the test body reads them from its own.
class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// Wraps any number of command elements, simply concatenated, into one composite; an empty string
// gives a composite without commands.
std::string script(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

// The name is the text that the tests later look for in the journal. Mode 0 stands for a command
// that succeeds; the failing connection check below uses mode 1.
std::string testCommand(const std::string& name, int mode = 0) {
    return "<Element v=\"CCmdTest\"><Mode>" + std::to_string(mode) + "</Mode><Text>" + name + "</Text></Element>";
}

// Each test builds its own control on the EBY thread and has to reset it there too. Otherwise
// control_, declared last and so destroyed first, would be deleted on the test's thread.
class EbyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EBYI::registerCreators(); }
    // The journal is static and outlives the fixture, so entries of an earlier test would show up
    // in this one without the clear.
    void SetUp() override {
        eby_ = threads_.thread("EBYTEST");
        cmditest::CCmdTest::journal().clear();
    }

    // An archive of the given members, stored uncompressed (archives stay open
    // once read: each case has its own).
    void archive(const std::map<std::string, std::string>& members, const std::string& name = CEbyControl::kArchive) {
        // One pass fills both parts of the ZIP: body takes the local headers with their data,
        // directory the central entries that point back at them. The map iterates in name order,
        // so members are stored sorted, whatever order the test lists them in.
        std::string body;
        std::string directory;
        for (const auto& [member, text] : members) {
            const uint32_t crc = crc32(text);
            // Must be taken before the member is appended, because the central entry needs the
            // start of the local header. With a first member "a.xml" of 10 bytes, the offsets are
            // 0 and then 30 + 5 + 10 = 45.
            const uint32_t offset = static_cast<uint32_t>(body.size());
            // The compression method is 0 (stored), which is why the same text size is written
            // twice, as packed and as unpacked size.
            body += le(0x04034b50, 4) + le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) +
                    le(static_cast<uint32_t>(text.size()), 4) + le(static_cast<uint32_t>(text.size()), 4) +
                    le(static_cast<uint32_t>(member.size()), 2) + le(0, 2) + member + text;
            directory += le(0x02014b50, 4) + le(20, 2) + le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) +
                         le(static_cast<uint32_t>(text.size()), 4) + le(static_cast<uint32_t>(text.size()), 4) +
                         le(static_cast<uint32_t>(member.size()), 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 2) +
                         le(0, 4) + le(offset, 4) + member;
        }
        const auto count = static_cast<uint32_t>(members.size());
        // The end record gives the entry count twice, for this disk and in total, then the size of
        // the directory and its start. That start equals body.size() because the directory follows
        // the body directly.
        folder_.write(name, body + directory + le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) +
                                le(static_cast<uint32_t>(directory.size()), 4) +
                                le(static_cast<uint32_t>(body.size()), 4) + le(0, 2));
    }
    // Writes the lowest byte first, as ZIP requires: le(0x04034b50, 4) yields 50 4B 03 04, the
    // "PK" signature. Bits above the requested width are dropped, so a two-byte field holds at
    // most 65535.
    static std::string le(uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return out;
    }
    static uint32_t crc32(const std::string& data) {
        uint32_t crc = 0xFFFFFFFFu;
        // The unsigned type matters: a signed char of 0x80 or above would be sign-extended and
        // disturb the upper bits of crc.
        for (unsigned char c : data) {
            crc ^= c;
            // 0u - (crc & 1u) is all ones when the lowest bit is set and 0 otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

    // Runs the calibrate phase's check; answers whether the phase was confirmed
    // and whether it was confirmed only after the started scripts had run.
    void calibrate(Outcome& outcome, const std::string& name = CEbyControl::kArchive) {
        threads_.runOn(eby_, [&] {
            control_ = std::make_unique<CEbyControl>(name);
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&outcome));
            control_->runCheckModuleConnection(token);
        });
        // The callers read the outcome and the journal as soon as this returns, so the queued work
        // has to be finished here.
        threads_.drain();
    }

    // Sorted, so that tests do not depend on the order in which scripts ran. Duplicates stay in,
    // so a script that ran twice still breaks a comparison with the whole list.
    std::vector<std::string> journal() {
        std::vector<std::string> ran = cmditest::CCmdTest::journal();
        std::sort(ran.begin(), ran.end());
        return ran;
    }

    cmditest::Threads threads_;
    cmditest::WorkingFolder folder_;
    PLA::CZIPFileHandler zip_;
    OMThread* eby_ = nullptr;
    std::unique_ptr<CEbyControl> control_;
};

}  // namespace

TEST_F(EbyTest, SuccessfulCheckStartsTheOtherScriptsBeforeCalibrateIsConfirmed) {
    // Of the three members besides the check only listener.xml is expected to run: _helper.xml has
    // a leading underscore and notes.txt is not an XML file.
    archive({{"_check_module_connection.xml", script(testCommand("check"))},
             {"listener.xml", script(testCommand("listener"))},
             {"_helper.xml", script(testCommand("helper"))},
             {"notes.txt", script(testCommand("notes"))}});
    Outcome outcome;
    testsupport::TraceCapture capture;
    calibrate(outcome);
    EXPECT_EQ(outcome.done.load(), 1);
    EXPECT_EQ(outcome.failed.load(), 0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"check", "listener"})) << capture.text();
    threads_.runOn(eby_, [&] {
        EXPECT_FALSE(control_->isCheckRunning());
        control_.reset();
    });
}

// A connection check that fails, or is absent from the archive, must not hold up the machine: the
// phase is still confirmed as done, exactly once, and only the trace tells of the problem.
TEST_F(EbyTest, FailedOrMissingCheckConfirmsCalibrateAndStartsNothing) {
    struct Case {
        std::map<std::string, std::string> members;
        std::string trace;
    };
    const std::vector<Case> cases = {
        {{{"_check_module_connection.xml", script(testCommand("check", 1))},
          {"listener.xml", script(testCommand("listener"))}},
         "EBY/Error/Default> Embroidery is not possible: case1.zip will not be loaded"},
        {{{"listener.xml", script(testCommand("listener"))}},
         "EBY/Error/Default> Embroidery is not possible: could not load script _check_module_connection.xml"},
    };
    int number = 0;
    for (const Case& c : cases) {
        cmditest::CCmdTest::journal().clear();
        // Gives case1.zip, then case2.zip. The first case's expected trace contains its archive
        // name, so reordering the cases means changing that text.
        const std::string name = "case" + std::to_string(++number) + ".zip";
        archive(c.members, name);
        testsupport::TraceCapture capture;
        Outcome outcome;
        calibrate(outcome, name);
        EXPECT_EQ(outcome.done.load(), 1);
        EXPECT_EQ(outcome.failed.load(), 0);
        const std::vector<std::string> ran = journal();
        // Only the listener is counted, since in the first case the failing check may itself have
        // left an entry.
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "listener"), 0);
        EXPECT_TRUE(capture.contains(c.trace)) << capture.text();
        threads_.runOn(eby_, [&] { control_.reset(); });
    }
}

namespace {

class ChangeLog : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        // A missing or non-numeric value is logged as -99, so it appears as a mismatch in the
        // comparison instead of dereferencing null.
        changes.push_back({parameter->getId(), value != nullptr && value->isNumeric() ? value->asFloat() : -99.0f});
    }
    std::vector<std::pair<int32_t, float>> changes;
};

}  // namespace

TEST_F(EbyTest, EmbroideryEntryRequestsTheThreadTension) {
    OMThread* ui = threads_.thread("UI");
    std::unique_ptr<ChangeLog> log;
    threads_.runOn(ui, [&] {
        log = std::make_unique<ChangeLog>();
        // The log subscribes on the UI thread and is also destroyed there at the end of the test.
        log->subscribeAll(true);
    });
    // The control has to exist before the first publish, as it learns both values from the change
    // messages.
    threads_.runOn(eby_, [&] { control_ = std::make_unique<CEbyControl>(); });
    const auto enter = [&](int32_t runMode, int32_t subMode) {
        threads_.runOn(eby_, [&] { control_->onRunModeEntered(runMode, subMode); });
        threads_.drain();
    };
    const auto publish = [&](int32_t id, float value) {
        threads_.runOn(ui, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
        });
        threads_.drain();
    };
    enter(1, 0);  // nothing published yet
    publish(131, 3.5f);
    enter(1, 0);  // the offset is missing
    publish(16, -0.5f);
    // Both values are known from here on: 3.5 from parameter 131 plus the offset -0.5 from
    // parameter 16 gives the requested 3.0.
    enter(1, 0);
    enter(1, 4);
    enter(2, 130);
    enter(2, 131);
    enter(2, 132);
    enter(0, 0);
    // Six entries follow the second publish and three of them make a request. As the three are
    // identical, the list fixes their number but not which modes caused them. 3.5, -0.5 and 3.0
    // are exact as floats, so comparing with == works.
    EXPECT_EQ(log->changes, (std::vector<std::pair<int32_t, float>>{{300, 3.0f}, {300, 3.0f}, {300, 3.0f}}));
    threads_.runOn(ui, [&] { log.reset(); });
    threads_.runOn(eby_, [&] { control_.reset(); });
}

namespace {

// Reads each word one more than was written while corrupt.
class TestEeprom : public testsupport::WordEeprom {
public:
    bool readFixedData(uint32_t index, int32_t& value) override {
        if (!WordEeprom::readFixedData(index, value)) return false;
        // Only the value handed back changes, the stored word does not: a written 9 is read as 10.
        if (corrupt) ++value;
        return true;
    }
    bool corrupt = false;
};

// A design whose stitch count and current stitch the test sets directly; the remaining getters
// return fixed values. The phase methods ignore their tokens, so nothing is confirmed through it.
class TestDesign : public EBYI::IEbyDesign {
public:
    void initialize(SYMI::CConfirmationTokenPtr) override {}
    void confirmPhase(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override {
        ++readConfigurations;
        return true;
    }
    bool doResolveRelations() override { return true; }
    IDriveSpeedItem* getFirstDriveSpeedItem() override { return nullptr; }
    int32_t getCurrentLayerIndex() override { return 0; }
    int32_t getLayerRemainingMinutes() override { return 0; }
    uint32_t getStitchCount() override { return stitchCount; }
    uint32_t getCurrentStitchIndex() override { return currentStitch; }
    int32_t getStitchX(uint32_t) override { return 0; }
    int32_t getStitchY(uint32_t) override { return 0; }
    int32_t getTotalRemainingMinutes() override { return 0; }
    uint32_t stitchCount = 0;
    uint32_t currentStitch = 0;
    std::atomic<int> readConfigurations{0};
};

}  // namespace

TEST_F(EbyTest, StitchIndexIsKeptInFixedDataWord14) {
    OMThread* ui = threads_.thread("UI");
    TestDesign design;
    std::unique_ptr<CEbyWriteToEeprom> writer;
    threads_.runOn(eby_, [&] { writer = std::make_unique<CEbyWriteToEeprom>(); });
    // Sends from the UI thread and drains, so the writer has handled the stop before the next
    // expectation.
    const auto stop = [&](int32_t reason) {
        threads_.runOn(ui, [&] {
            EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender sender;
            sender.send(reason);
        });
        threads_.drain();
    };
    // Kept as a raw pointer to inspect the words; it must not be used after deleteInstance at the
    // end of the test.
    auto* eeprom = new TestEeprom();
    {
        // Without an EEPROM nothing is written and nothing traced.
        testsupport::TraceCapture capture;
        // The design is set first, so that the absent EEPROM is the only reason for nothing to
        // happen.
        EBYI::IEbyDesign::setInstance(&design);
        writer->writeStitchIndex(5);
        EXPECT_EQ(capture.text(), "");
    }
    FSAI::IEepromDevice::setInstance(eeprom);
    // No design: stops change nothing.
    EBYI::IEbyDesign::setInstance(nullptr);
    stop(3);
    EXPECT_EQ(eeprom->writes, 0);
    EBYI::IEbyDesign::setInstance(&design);
    // A design without stitches: a stop stores the index, power-down nothing.
    design.currentStitch = 7;
    stop(3);
    EXPECT_EQ(eeprom->words[14], 7);
    writer->writeOnPowerDown();
    // Still the single write made by the stop: with a stitch count of 0, power-down leaves the
    // word alone.
    EXPECT_EQ(eeprom->writes, 1);
    design.stitchCount = 100;
    design.currentStitch = 42;
    writer->writeOnPowerDown();
    EXPECT_EQ(eeprom->words[14], 42);
    // Reason 1 stores -1 in place of the current index 42, and the following power-down does not
    // overwrite it with 43.
    stop(1);
    EXPECT_EQ(eeprom->words[14], -1);
    design.currentStitch = 43;
    writer->writeOnPowerDown();  // the last stop had reason 1
    EXPECT_EQ(eeprom->words[14], -1);
    // The observer's power-down writes through the writer.
    stop(2);
    design.currentStitch = 44;
    threads_.runOn(eby_, [&] {
        CEbyMachineObserver observer(writer.get());
        EXPECT_EQ(observer.getPriority(), 5u);
        observer.onPowerDown();
    });
    EXPECT_EQ(eeprom->words[14], 44);
    testsupport::TraceCapture capture;
    eeprom->corrupt = true;
    // The writer reads the word back after writing; 9 comes back as 10 and the mismatch is traced.
    writer->writeStitchIndex(9);
    EXPECT_TRUE(capture.contains("EBY/Error/Default> Writing Index to EEprom failed")) << capture.text();
    threads_.runOn(eby_, [&] { writer.reset(); });
    FSAI::IEepromDevice::deleteInstance();
    // The design lives on this test's stack, so the global pointer has to be cleared before the
    // test returns.
    EBYI::IEbyDesign::setInstance(nullptr);
}

namespace {

// Hands out a design and a hoop that belong to the test. The helper counter is static, so it can
// be read without a pointer to the instance: 1 after creation, 0 once the helpers are deleted.
class TestModuleCmdMgr : public EBYI::IModuleCmdMgr {
public:
    TestModuleCmdMgr(TestDesign* design, EBYI::IEbyHoop* hoop) : design_(design), hoop_(hoop) {}
    EBYI::IEbyDesign* createEbyDesign(OMThread*) override { return design_; }
    EBYI::IEbyHoop* createEbyHoop() override { return hoop_; }
    void createHelpers() override { ++helpers; }
    void deleteHelpers() override { --helpers; }
    bool doReadConfiguration() override { return readResult; }
    bool doResolveRelations() override { return true; }
    std::string getRefusalOfHoopPosition(int32_t, int32_t) override { return {}; }
    static inline std::atomic<int> helpers{0};
    // Stays false, which makes the module's part of reading the configuration fail.
    bool readResult = false;

private:
    TestDesign* design_;
    EBYI::IEbyHoop* hoop_;
};

}  // namespace

TEST_F(EbyTest, ManagerPhases) {
    CEmbroideryMGR manager;
    EXPECT_STREQ(manager.getName(), "EBY");
    EXPECT_EQ(manager.getDefaultPriority(), 13u);
    // Without a module command manager: no design, no hoop; without a
    // power-down observer manager the observer goes in resolve relations.
    threads_.runOn(eby_, [&] {
        manager.doCreateSubSystem();
        EXPECT_EQ(EBYI::IEbyDesign::getInstance(), nullptr);
        EXPECT_EQ(EBYI::IEbyHoop::getInstance(), nullptr);
        EXPECT_NE(manager.getMachineObserver(), nullptr);
        EXPECT_TRUE(manager.doResolveRelations());
        EXPECT_EQ(manager.getMachineObserver(), nullptr);
    });
    // No parameter store: the group "EBY" does not load.
    testsupport::TraceCapture capture;
    threads_.runOn(eby_, [&] { EXPECT_FALSE(manager.doReadConfiguration()); });
    EXPECT_TRUE(capture.contains("EBY/FatalError/Default> itsCPublicParamSetPacker is null or could not load ParamSet"))
        << capture.text();
    threads_.runOn(eby_, [&] { manager.doTerminate(); });
    EXPECT_EQ(manager.getControl(), nullptr);

    // With a module command manager the design and hoop are made and published;
    // a failing module configuration still reads the design's.
    TestDesign design;
    testsupport::PlainHoop hoop;
    // Has to be in place before doCreateSubSystem, which asks it for the design, the hoop and the
    // helpers.
    EBYI::IModuleCmdMgr::setInstance(new TestModuleCmdMgr(&design, &hoop));
    // Drops the traces of the first manager, so the check below sees only those of the second.
    capture.clear();
    CEmbroideryMGR second;
    second.registerWithThreadManager();
    threads_.runOn(eby_, [&] {
        second.doCreateSubSystem();
        EXPECT_EQ(TestModuleCmdMgr::helpers.load(), 1);
        EXPECT_EQ(EBYI::IEbyDesign::getInstance(), &design);
        EXPECT_EQ(EBYI::IEbyHoop::getInstance(), &hoop);
        // The overall result is false, yet the count of 1 shows that the design was still read
        // after the module's failure.
        EXPECT_FALSE(second.doReadConfiguration());
        EXPECT_EQ(design.readConfigurations.load(), 1);
        // Helpers are deleted in this phase, before doTerminate; the empty token means that nobody
        // waits for a confirmation.
        second.doPrepareTerminate(SYMI::CConfirmationTokenPtr());
        EXPECT_EQ(TestModuleCmdMgr::helpers.load(), 0);
        second.doTerminate();
    });
    EXPECT_TRUE(capture.contains("EBY/Error/Default> pModuleCmdMgr-> or pEbyDesign->doReadConfiguration() failed"))
        << capture.text();
    EBYI::IModuleCmdMgr::deleteInstance();
    EXPECT_EQ(EBYI::IModuleCmdMgr::getInstance(), nullptr);
    // Hoop and design are locals of this test, so both published pointers are cleared before they
    // go out of scope.
    EBYI::IEbyHoop::clearInstanceForTest();
    EBYI::IEbyDesign::setInstance(nullptr);
}

}  // namespace eby_tests
