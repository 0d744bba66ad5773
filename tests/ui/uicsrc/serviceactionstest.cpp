// The service buttons' actions: the bus actions, the maintenance ring and the
// dealer data read from its file on the data card.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgenterproductiontestmode.h"
#include "msbi/cmsgenterservicemode.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/msgboxanswers.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uicsrc/cuiactionfilldealerdatafromfile.h"
#include "uicsrc/cuiactionptmode.h"
#include "uicsrc/cuiactionresetservicestitches.h"
#include "uicsrc/cuiactionsrccommand.h"
#include "uicsrc/cuiactionsrcmode.h"

namespace uicsrc_tests {

namespace {

struct ActionsBusReady : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

// Records the names and arguments of the bus messages it sees.
class BusLog : public MSBI::CMsgHandler {
public:
    // An entry is a word and the message's argument, such as "command 2". Other message types pass
    // unrecorded and get the same return value.
    bool dispatchMsg(MSBI::IMsg* message) override {
        if (auto* m = dynamic_cast<MSBI::CMsgEnterServiceMode*>(message))
            seen.add("service " + std::to_string(m->getSubMode()));
        else if (auto* p = dynamic_cast<MSBI::CMsgEnterProductionTestMode*>(message))
            seen.add("pt " + std::to_string(p->getSubMode()));
        else if (auto* c = dynamic_cast<MSBI::CMsgSrcCommand*>(message))
            seen.add("command " + std::to_string(c->getCommand()));
        return true;
    }
    const char* getName() override { return "BusLog"; }
    msgitest::Log<std::string> seen;
};

// The parameter owner: it hears the change requests.
class Owner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    Owner() {
        // The ids the actions write: 284 to 287 take the dealer lines, 478 to 482 are the ring's
        // slots, and 252 is set to 0 with a new note. A test that expects another id has to add it
        // here.
        for (int32_t id : {252, 284, 285, 286, 287, 478, 479, 480, 481, 482}) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        const MMU::CRcPtrConst<PARI::CParameter>& p = m.getParameter();
        std::string text = "none";
        // getValue() is dereferenced below, so the value's presence is checked first. Texts are
        // logged in quotes, which keeps an empty text ('') apart from a missing value (none), and
        // a text '0' apart from the number 0.
        if (PARI::parameterHasValue(p, PARI::CParameter::TEMP, true)) {
            const PARI::CVariant* v = p->getValue(PARI::CParameter::TEMP, true);
            text = v->isString() ? "'" + v->asString() + "'" : std::to_string(v->asLong());
        }
        requests.add({p->getId(), text});
    }
    msgitest::Log<std::pair<int32_t, std::string>> requests;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender changed;
};

using Requests = std::vector<std::pair<int32_t, std::string>>;

class ServiceActions : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // The folder exists for each test, the file only where dealerData() writes it.
        std::filesystem::create_directories(dir_.file("AppData/PC_CARD"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        // The boxes stay the fixture's own; TearDown takes the pointer back so that it does not
        // outlive them.
        UICUtil::IUIWinMsgBox::setFactory(&boxes_);
        ui_ = threads_.thread("WinThread", 21);
        par_ = threads_.thread("PAR", 22);
        threads_.runOn(par_, [&] { owner_ = std::make_unique<Owner>(); });
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(par_, [&] { owner_.reset(); });
        threads_.drain();
        UICUtil::IUIWinMsgBox::setFactory(nullptr);
        boxes_.requests.clear();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // The drain carries the action's change requests over to the PAR thread, so the caller can
    // read the owner's log afterwards.
    void perform(UICI::IUIAction& action) {
        threads_.runOn(ui_, [&] { action.perform(nullptr); });
        threads_.drain();
    }
    void publishNote(int32_t id, std::optional<std::string> note) {
        threads_.runOn(par_, [&] {
            auto* p = new PARI::CParameter(static_cast<uint16_t>(id));
            // No note leaves the parameter without a value, whereas an empty note gives it an
            // empty text. The ring treats both as free.
            if (note) p->setTempValue(new PARI::CVariant(*note));
            owner_->changed.send(MMU::CRcPtrConst<PARI::CParameter>(p));
        });
        threads_.drain();
    }
    // Returns only the requests this content caused: the log's length is taken before the action
    // runs, and the earlier part is cut off.
    Requests dealerData(const std::string& content) {
        dir_.write("AppData/PC_CARD/dealerdata.txt", content);
        const size_t before = owner_->requests.size();
        auto* action = new UICSrc::CUIActionFillDealerDataFromFile("PC_CARD\\dealerdata.txt");
        action->retain();
        perform(*action);
        action->release();
        const Requests all = owner_->requests.values();
        return Requests(all.begin() + static_cast<long>(before), all.end());
    }

    // Members are destroyed in reverse order, so the threads end before the boxes and the
    // directory that their actions use.
    testsupport::TempDir dir_;
    testsupport::AnsweredBoxes boxes_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    OMThread* par_ = nullptr;
    std::unique_ptr<Owner> owner_;
};

}  // namespace

TEST_F(ServiceActions, TheBusActionsSendTheirMessageWithTheirArgument) {
    testsupport::NullSystemMGR system;
    ActionsBusReady ready;
    // This action is made before the bus exists and asked once without it. The same object is then
    // created and performed in the loop, so the failed query does not spoil it.
    auto* src = new UICSrc::CUIActionSrcMode(51);
    {
        testsupport::TraceCapture trace;
        EXPECT_FALSE(src->isStarted());
        EXPECT_TRUE(trace.contains("CUIActionSrc: no MSBI::IMsgBusMGR available!"));
    }
    auto bus = testsupport::startMsgBus(threads_, ready);
    BusLog log;
    log.enable(MSBI::CMsgHandler::ALL_TYPES, true);
    log.subscribe(1);
    std::vector<UICSrc::CUIActionSrc*> actions{src, new UICSrc::CUIActionPTMode(60),
                                               new UICSrc::CUIActionSrcCommand(2)};
    for (UICSrc::CUIActionSrc* action : actions) {
        ASSERT_TRUE(action->create());
        EXPECT_TRUE(action->isStarted());
        perform(*action);
        action->terminate();
    }
    threads_.drain();
    EXPECT_EQ(log.seen.values(), (std::vector<std::string>{"service 51", "pt 60", "command 2"}));
    // The handler is a local object: it leaves the bus, and the drain completes that, before the
    // bus is taken down.
    log.unsubscribe();
    threads_.drain();
    MSBI::IMsgBusMGR::clearInstance();
    bus->doTerminate();
    threads_.drain();
}

TEST_F(ServiceActions, TheMaintenanceNoteGoesIntoTheFirstFreeSlotOfTheRing) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> notes;  // slots 478 to 482
        std::optional<std::string> typed;               // none: the box is cancelled
        Requests expected;
        bool asked;
    };
    const std::optional<std::string> none;
    // The free slot marks where the ring stands. A note fills it, the slot after it is emptied as
    // the next mark, and 252 is set to 0. With d typed for the free slot 481, 482 is emptied; from
    // 482 the next is 478. Without a free slot nothing is asked or written.
    const Case cases[] = {
        {"slot 4 free", {"a", "b", "c", none, "e"}, "d", {{481, "'d'"}, {482, "none"}, {252, "0"}}, true},
        {"slot 5 free wraps", {"a", "b", "c", "d", none}, "e", {{482, "'e'"}, {478, "none"}, {252, "0"}}, true},
        {"all full", {"a", "b", "c", "d", "e"}, "x", {}, false},
        // A fresh machine's slots hold the empty texts of the parameter data.
        {"fresh machine", {"", "", "", "", ""}, "f", {{478, "'f'"}, {479, "none"}, {252, "0"}}, true},
        {"an empty text after notes", {"a", "b", "", "", "e"}, "c", {{480, "'c'"}, {481, "none"}, {252, "0"}}, true},
        {"empty text", {none, none, none, none, none}, "", {}, true},
        {"cancelled", {none, "b", "c", "d", "e"}, none, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Publishing the five slots anew overwrites what the previous case left.
        for (int32_t i = 0; i < 5; ++i) publishNote(478 + i, c.notes[static_cast<size_t>(i)]);
        boxes_.requests.clear();
        // Answer 0 with a text is the confirmed box, answer 1 without a text the cancelled one.
        boxes_.answers = {c.typed ? testsupport::AnsweredBoxes::Answer{0, *c.typed}
                                  : testsupport::AnsweredBoxes::Answer{1, std::nullopt}};
        const size_t before = owner_->requests.size();
        auto* action = new UICSrc::CUIActionResetServiceStitches();
        action->retain();
        perform(*action);
        action->release();
        ASSERT_EQ(boxes_.requests.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes_.requests[0].type, 5);
        }
        const Requests all = owner_->requests.values();
        EXPECT_EQ(Requests(all.begin() + static_cast<long>(before), all.end()), c.expected);
    }
}

TEST_F(ServiceActions, DealerDataComesFromTheFirstFourNonEmptyLines) {
    struct Case {
        const char* what;
        std::string content;
        Requests expected;
    };
    const Case cases[] = {
        {"an empty line between", "A\n\nB", {{284, "'A'"}, {285, "'B'"}}},
        {"CR LF, the end an empty line", "A\r\nB\r\nC\r\n", {{284, "'A'"}, {285, "'B'"}, {286, "'C'"}, {287, "''"}}},
        {"six lines", "1\n2\n3\n4\n5\n6\n", {{284, "'1'"}, {285, "'2'"}, {286, "'3'"}, {287, "'4'"}}},
        {"empty file", "", {{284, "''"}}},
        {"a long line keeps 255 bytes",
         std::string(300, 'x') + "\nB",
         {{284, "'" + std::string(255, 'x') + "'"}, {285, "'B'"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dealerData(c.content), c.expected);
    }
    EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(ServiceActions, AMissingDealerFileIsReportedByItsName) {
    auto* action = new UICSrc::CUIActionFillDealerDataFromFile("PC_CARD\\dealerdata.txt");
    action->retain();
    perform(*action);
    action->release();
    ASSERT_EQ(boxes_.requests.size(), 1u);
    EXPECT_EQ(boxes_.requests[0].type, 0);
    // The message carries the bare file name, without the PC_CARD folder of the action's path.
    EXPECT_EQ(boxes_.requests[0].text, "File dealerdata.txt not found!");
    // A missing file leaves the dealer data alone, unlike an empty one, which sends '' for 284.
    EXPECT_TRUE(owner_->requests.values().empty());
}

}  // namespace uicsrc_tests
