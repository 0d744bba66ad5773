// The trace log model: the snapshot as entries by level, and the file of
// parameter values and records written to the card.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutiltestsupport.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "tcsi/itracecontroller.h"
#include "tcsi/itracecontrolmgr.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuitracelog.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using UICUtil::CUITraceLog;

namespace {

// Serves as the trace controller of the tests: hands out whatever a test has put into `records`
// and counts the requests, so that a test can tell a fresh snapshot from one that is used again.
class LogController : public TCSI::ITraceController {
public:
    void reportAssertion(uint32_t, const char*, int32_t) override {}
    void getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) override {
        ++snapshots;
        // The assignment replaces what the caller's vector held, so records of an earlier snapshot
        // cannot pile up in it.
        entries = records;
    }
    std::vector<TCSI::CTraceLogEntry> records;
    int snapshots = 0;
};

class LogManager : public TCSI::ITraceControlMgr {
public:
    explicit LogManager(TCSI::ITraceController* controller) : controller_(controller) {}
    TCSI::ITraceController* getTraceController() override { return controller_; }

private:
    TCSI::ITraceController* controller_;
};

// Works like announce() of the shared helpers, but looks the id up by the parameter's name, the
// same name that is later expected at the start of its line in the written file.
void announceByName(const char* name, PARI::CVariant* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(PARI::CParamInfo::getId(name)), value)));
}

class TraceLog : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        // No test reads this empty file; it is written for its directory, the one in which log.txt
        // is later looked for.
        dir_.write("AppData/PC_CARD/keep", "");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        // The manager is a member of the fixture, so TearDown sets the instance back to null
        // before that member is destroyed. The file factory above comes from the heap and is
        // deleted instead.
        TCSI::ITraceControlMgr::setInstance(&manager_);
        log_ = new CUITraceLog();
        things_.add(log_);
        ASSERT_TRUE(things_.create());
        log_->addObserver(&changes_);
    }
    void TearDown() override {
        // The observer has to go first: terminate() on the next line deletes the log, and log_
        // dangles from then on.
        log_->removeObserver(&changes_);
        things_.terminate();  // the last reference: deleted
        TCSI::ITraceControlMgr::setInstance(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
    }
    std::string file() const { return dir_.read("AppData/PC_CARD/log.txt"); }

    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    testsupport::TempDir dir_;
    LogController controller_;
    // Takes the address of controller_, which is declared before it and therefore built earlier
    // and destroyed later.
    LogManager manager_{&controller_};
    UICI::CUIThingContainer things_;
    CUITraceLog* log_ = nullptr;
    Notifications changes_;
};

}  // namespace

TEST_F(TraceLog, EmptySnapshotHasNoEntries) {
    log_->snapshotAction()->perform(nullptr);
    EXPECT_EQ(changes_.count, 1);
    // The maximum is the index of the last record, so no records give -1, and the value takes the
    // same -1 for "no entry".
    EXPECT_EQ(log_->maximum(), -1.0f);
    EXPECT_EQ(log_->value(), -1.0f);
    EXPECT_EQ(log_->modelForValue(0), nullptr);
}

TEST_F(TraceLog, EntriesByNumberWithTheLookOfTheirLevel) {
    controller_.records = {
        {"SYM", 2, "broken", "Main", 0}, {"UIC", 3, "odd", "WinThread", 0}, {"PLA", 4, "fine", "Store", 0}};
    log_->doSnapshot();
    EXPECT_EQ(log_->maximum(), 2.0f);
    // A snapshot puts the value on its last record: three records give index 2.
    EXPECT_EQ(log_->value(), 2.0f);
    EXPECT_EQ(log_->modelForValue(3), nullptr);
    EXPECT_EQ(log_->modelForValue(-1), nullptr);
    struct Row {
        float index;
        bool selected, active;
        const char* text;
    };
    // Level 2 shows as selected, level 3 as active and level 4 as neither. The text joins the
    // first, fourth and third fields of the record, so {"SYM", 2, "broken", "Main", 0} reads
    // "SYM/Main>broken". Index 2.7 is cut to 2, not rounded up to the missing 3.
    for (const Row& row : std::vector<Row>{{0, true, false, "SYM/Main>broken"},
                                           {1, false, true, "UIC/WinThread>odd"},
                                           {2.7f, false, false, "PLA/Store>fine"}}) {
        UIF::CUIFPresentationModel* entry = log_->modelForValue(row.index);
        entry->retain();  // the caller owns it
        EXPECT_EQ(entry->isSelected(), row.selected) << row.text;
        EXPECT_EQ(entry->isActive(), row.active) << row.text;
        EXPECT_STREQ(entry->textProvider()->text(), row.text);
        entry->release();
    }
}

TEST_F(TraceLog, WritingTakesASnapshotWhenNoneAndWritesTheSameFileTwice) {
    controller_.records = {{"SYM", 1, "dead", "Main", 0},
                           {"SYM", 2, "broken", "Main", 0},
                           {"UIC", 3, "odd", "WinThread", 0},
                           {"PLA", 4, "fine", "Store", 0}};
    threads_.runOn(ui_, [&] {
        announceByName("TQX_FAVORITE_FUNCTION", new PARI::CVariant(7));
        announceByName("TQX_BOBBIN_WINDER_SPEED", new PARI::CVariant(1.25f));
        // Longer than the file allows: of the 70 characters, 60 are expected in the written line.
        announceByName("TQX_STITCH_PLATE_NAME", new PARI::CVariant(std::string(70, 'x')));
        announceByName("TQX_NEEDLE_NAME", nullptr);  // no value: left out
    });
    // The announcements are messages, so they must have been delivered before the file is written,
    // or their values would be missing from it.
    threads_.drain();

    log_->writeSnapshotAction()->perform(nullptr);
    EXPECT_EQ(controller_.snapshots, 1);
    const std::string first = file();
    // Content equal to the first file shows that writing replaces the file; appending would double
    // it.
    log_->writeSnapshot();
    EXPECT_EQ(controller_.snapshots, 1);  // the snapshot stays
    EXPECT_EQ(file(), first);

    // rfind with start position 0 can match just at the beginning, so this is a prefix check.
    EXPECT_EQ(first.rfind("*** Params Begin ***\r\n", 0), 0u);
    // The last string spans the end of the parameters and the four records, which pins their order
    // and that nothing stands between them. Levels 1 to 4 become Fatal, Error, Warning and Info,
    // padded so that the entry text starts in the eleventh column.
    for (const std::string& line : std::vector<std::string>{
             "TQX_FAVORITE_FUNCTION: 7\r\n", "TQX_STITCH_PLATE_NAME: " + std::string(60, 'x') + "\r\n",
             std::string("*** Params End ***\r\n!!Fatal:  SYM/Main>dead\r\n!!Error:  SYM/Main>broken\r\n"
                         "!Warning: UIC/WinThread>odd\r\nInfo:     PLA/Store>fine\r\n")})
        EXPECT_NE(first.find(line), std::string::npos) << line;
    EXPECT_NE(first.find("TQX_BOBBIN_WINDER_SPEED: 1.25\r\n"), std::string::npos);
    EXPECT_EQ(first.find("TQX_NEEDLE_NAME"), std::string::npos);
}

TEST_F(TraceLog, WithoutATraceControllerTheSnapshotIsEmptyAndStillNotifies) {
    TCSI::ITraceControlMgr::setInstance(nullptr);
    log_->doSnapshot();
    EXPECT_EQ(log_->recordCount(), 0u);
    EXPECT_EQ(changes_.count, 1);
}

}  // namespace uicutil_tests
