// The message-box service on a UI thread: bus requests answered on the bus, typed requests
// answered by typed results, closes of shown and queued boxes, and a request that comes while
// closes are pending waiting in the statechart. The factory records the requests and lets the
// test act while a box "is shown".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "msb/cmsgbusmgr.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/cmsguimessageboxresult.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/uicievents.h"
#include "uiceby/cuicebycontrol.h"
#include "uicsew/cuicsewpersonalstorage.h"
#include "uicsew/cuicsewusbstickdevice.h"
#include "uicutil/cuimsgbusmsgbox.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace uicutil_tests {

using UICI::CMsgUICMessageBoxClose;
using UICI::CMsgUICMessageBoxShow;
using UICUtil::CUIMsgBusMsgBox;
using UICUtil::IUIWinMsgBox;

namespace {

struct Confirmation : SYMI::IManagerCB {
    std::atomic<int> done{0};
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
};

struct Asked {
    int32_t type;
    std::string text;
};

// Answers each request with the next preset result after running the test's step for it. Like
// the product's factory it clears the box slot it was lent once the box returns.
class StubFactory : public IUIWinMsgBox::IFactory {
public:
    int32_t requestBox(int32_t type, const char* text, const IUIWinMsgBox::ParameterPtr&, IUIWinMsgBox** box) override {
        asked.add({type, text ? text : ""});
        const size_t n = calls++;
        if (n < steps.size() && steps[n]) steps[n]();
        if (box) *box = nullptr;
        return n < results.size() ? results[n] : 0;
    }
    msgitest::Log<Asked> asked;
    std::vector<int32_t> results;
    std::vector<std::function<void()>> steps;
    size_t calls = 0;
};

class TypedResults : public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    TypedResults() { setSynchronous(true); }
    void onMsgUICMessageBoxResult(const UICI::CMsgUICMessageBoxResult& message) override {
        got.add({message.getBoxId(), message.getResult()});
    }
    msgitest::Log<std::pair<int32_t, int32_t>> got;
};

class BusResults : public MSBI::CMsgHandler {
public:
    BusResults() { enable(37, true); }
    const char* getName() override { return "BusResults"; }
    bool dispatchMsg(MSBI::IMsg* message) override {
        message->accept(this);
        return true;
    }
    void onMsgUIMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& message) override {
        got.add({message.getBoxId(), message.getResult()});
    }
    msgitest::Log<std::pair<int32_t, int32_t>> got;
};

class MsgBusMsgBox : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        bus_ = testsupport::startMsgBus(threads_, busReady_);
        busResults_.subscribe(1);
        threads_.runOn(sender_, [this] { results_ = std::make_unique<TypedResults>(); });

        factory_ = new StubFactory();
        IUIWinMsgBox::setFactory(factory_);
        ui_ = threads_.thread("UI", 21);
        threads_.runOn(ui_, [this] { service_ = new CUIMsgBusMsgBox(nullptr); });
        ASSERT_TRUE(service_->resolveRelations());
        ASSERT_TRUE(service_->attachThread(ui_));
        Confirmation done;
        service_->initialize(UICI::CUIConfirmationTokenRef(
            new UICI::CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&done)), nullptr)));
        threads_.drain();
        ASSERT_EQ(done.done.load(), 1);
        service_->start();
        threads_.drain();
        ASSERT_EQ(service_->getStateName(), "started");
    }
    void TearDown() override {
        threads_.runOn(ui_, [this] {
            if (service_->isSubscribed()) service_->unsubscribe();
            delete service_;
        });
        busResults_.unsubscribe();
        threads_.runOn(sender_, [this] { results_.reset(); });
        threads_.drain();
        IUIWinMsgBox::deleteFactory();
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
    }
    // A typed request from another thread; answers its box id.
    int32_t show(int32_t boxType, const std::string& text) {
        uint32_t id = 0;
        threads_.runOn(sender_, [&] { id = CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender().send(boxType, text); });
        threads_.drain();
        return static_cast<int32_t>(id);
    }
    // What a message delivered in the box's modal loop does: the handler on the UI thread.
    void nestedShow(CMsgUICMessageBoxShow* message) {
        message->addRef();
        service_->onMsgUICMessageBoxShow(*message);
        message->release();
    }
    void nestedClose(int32_t boxId) { service_->onMsgUICMessageBoxClose(CMsgUICMessageBoxClose(boxId)); }
    void busRequest(int32_t kind, const char* text, const char* page, int32_t& boxId) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgUIMessageBox(kind, text, boxId, page));
        threads_.drain();
    }

    msgitest::Threads threads_;
    testsupport::NullSystemMGR system_;
    Confirmation busReady_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    BusResults busResults_;
    OMThread* ui_ = nullptr;
    OMThread* sender_ = threads_.thread("Sender", 22);
    CUIMsgBusMsgBox* service_ = nullptr;
    std::unique_ptr<TypedResults> results_;
    StubFactory* factory_ = nullptr;
};

TEST_F(MsgBusMsgBox, TypedRequestsPickTheBoxTypeAndAnswerTheInvertedResult) {
    TypedResults& results = *results_;
    struct Case {
        int32_t boxType;
        int32_t type;
        int32_t boxResult;
        int32_t answered;
    };
    const std::vector<Case> cases{{0, 8, 0, 1}, {1, 0, 0, 1}, {2, 1, 1, 0}, {3, 2, 0, 1},
                                  {4, 9, 3, 0}, {7, 0, 0, 1}, {-1, 0, 1, 0}};
    for (const Case& c : cases) factory_->results.push_back(c.boxResult);
    for (size_t i = 0; i < cases.size(); ++i) {
        const int32_t id = show(cases[i].boxType, "Text %s");
        const auto asked = factory_->asked.values();
        ASSERT_EQ(asked.size(), i + 1);
        EXPECT_EQ(asked[i].type, cases[i].type) << cases[i].boxType;
        EXPECT_EQ(asked[i].text, "Text %s");  // copied, never formatted
        ASSERT_EQ(results.got.size(), i + 1);
        EXPECT_EQ(results.got.values()[i], std::make_pair(id, cases[i].answered)) << cases[i].boxType;
    }
    EXPECT_TRUE(service_->requests().empty());
}

TEST_F(MsgBusMsgBox, BusRequestsShowInformationOrQuestionsAndAPageAndAnswerOnTheBus) {
    factory_->results = {0, 3, 1};
    int32_t first = 0, second = 0, third = 0;
    busRequest(0, "Bobbin empty", "", first);
    busRequest(1, "Continue?", "w4742", second);
    busRequest(1, "Continue?", "", third);
    const auto asked = factory_->asked.values();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].type, 0);
    EXPECT_EQ(asked[0].text, "Bobbin empty");
    EXPECT_EQ(asked[1].type, 2);
    EXPECT_EQ(asked[1].text, "htm://w4742.htm");
    const auto got = busResults_.got.values();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(first, 0));
    EXPECT_EQ(got[1], std::make_pair(second, 1));  // any result but 0 is 1 on the bus
    EXPECT_EQ(got[2], std::make_pair(third, 1));
}

// A request of a kind the box does not know shows nothing and is answered as declined.
TEST_F(MsgBusMsgBox, ABusRequestOfAnUnknownKindIsRefusedAndAnsweredDeclined) {
    int32_t first = 0, second = 0;
    busRequest(2, "Unknown", "", first);
    busRequest(-1, "Unknown", "", second);
    EXPECT_TRUE(factory_->asked.values().empty());
    const auto got = busResults_.got.values();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(first, 1));
    EXPECT_EQ(got[1], std::make_pair(second, 1));
}

// The boxes that say the personal memory, the stick or the embroidery memory is full show a help
// page of the UI's pages.
TEST_F(MsgBusMsgBox, TheMemoriesBoxesShowAHelpPageOfTheUIsPages) {
    // Names are page names or, as the stick's too-large box has it, links to the page.
    const std::vector<std::pair<const char*, const char*>> boxes{
        {UICSew::CUICSewPersonalStorage::kNoSpaceText, UICSew::CUICSewPersonalStorage::kNoSpaceName},
        {UICSew::CUICSewUSBStickDevice::kNoSpaceText, UICSew::CUICSewUSBStickDevice::kNoSpaceName},
        {UICEby::CUICEbyControl::kNoSpaceText, UICEby::CUICEbyControl::kNoSpaceName},
        {UICSew::CUICSewUSBStickDevice::kTooLargeText, UICSew::CUICSewUSBStickDevice::kTooLargeName},
    };
    for (const auto& [text, page] : boxes) {
        int32_t id = 0;
        busRequest(0, text, page, id);
    }
    const auto asked = factory_->asked.values();
    ASSERT_EQ(asked.size(), boxes.size());
    for (const auto& box : asked) {
        ASSERT_EQ(box.text.rfind("htm://", 0), 0u) << box.text;
        const std::filesystem::path file = std::filesystem::path(TQX_SOURCE_DIR "/data/ui/pages") / box.text.substr(6);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

TEST_F(MsgBusMsgBox, ARequestWhileAClosePendsWaitsAndAClosedQueuedRequestIsNeverShown) {
    TypedResults& results = *results_;
    auto* second = new CMsgUICMessageBoxShow(1, "second");
    auto* third = new CMsgUICMessageBoxShow(1, "third");
    second->addRef();
    third->addRef();
    int32_t first = 0;
    factory_->steps = {[&] {
        first = static_cast<int32_t>(service_->requests().front().serial);
        nestedClose(first);  // no box to confirm in the stub: only marked
        EXPECT_EQ(service_->closeRequestCount(), 1);
        nestedShow(second);  // queued
        nestedShow(third);   // queued, then closed before it is shown
        nestedClose(static_cast<int32_t>(third->getSerialNumber()));
        EXPECT_EQ(factory_->calls, 1u);
        EXPECT_EQ(service_->closeRequestCount(), 2);
    }};
    factory_->results = {0, 0};
    show(1, "first");
    threads_.drain();
    const auto asked = factory_->asked.values();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "second");
    EXPECT_EQ(service_->closeRequestCount(), 0);
    EXPECT_TRUE(service_->requests().empty());
    // The first answers once on return, the second normally, the third never.
    const std::vector<std::pair<int32_t, int32_t>> expected{{first, 1},
                                                            {static_cast<int32_t>(second->getSerialNumber()), 1}};
    EXPECT_EQ(results.got.values(), expected);
    second->release();
    third->release();
}

// One message object delivered twice (a script's repeat sends its message at every pass) is two
// requests: the second box runs inside the first, each keeps its own entry while its box runs, a
// close by the shared box id reaches both, and each is answered once on its return.
TEST_F(MsgBusMsgBox, OneMessageDeliveredTwiceIsTwoRequestsEachKeepingItsEntry) {
    TypedResults& results = *results_;
    auto* message = new CMsgUICMessageBoxShow(0, "twice");
    message->addRef();
    const auto id = static_cast<int32_t>(message->getSerialNumber());
    factory_->steps = {[&] { nestedShow(message); },
                       [&] {
                           ASSERT_EQ(service_->requests().size(), 2u);
                           nestedClose(id);
                           for (const auto& request : service_->requests()) EXPECT_TRUE(request.closeRequested);
                           EXPECT_EQ(service_->closeRequestCount(), 2);
                       }};
    factory_->results = {1, 1};
    threads_.runOn(ui_, [&] { nestedShow(message); });
    threads_.drain();
    EXPECT_EQ(factory_->calls, 2u);
    EXPECT_TRUE(service_->requests().empty());
    EXPECT_EQ(service_->closeRequestCount(), 0);
    EXPECT_EQ(results.got.values(), (std::vector<std::pair<int32_t, int32_t>>{{id, 0}, {id, 0}}));
    message->release();
}

// A bus request that the first box's modal loop delivers finds the service inside that box's
// dispatch: it is kept and shown once the first box has closed, and both are answered in order.
TEST_F(MsgBusMsgBox, ABusRequestWhileABusBoxIsShownIsShownAfterIt) {
    int32_t first = 0, second = 0;
    factory_->steps = {[&] {
        auto* message = new MSBI::CMsgUIMessageBox(0, "second", second, "");
        message->addRef();  // the reference the bus hands on with its dispatch
        auto* event = new UICI::evUICIDispatchMsg(message);
        service_->handleEvent(event);  // as the box's modal loop dispatches it
        event->release();
        EXPECT_EQ(factory_->calls, 1u);  // not over the first
    }};
    factory_->results = {0, 1};
    busRequest(0, "first", "", first);
    threads_.drain();
    const auto asked = factory_->asked.values();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "second");
    EXPECT_EQ(busResults_.got.values(),
              (std::vector<std::pair<int32_t, int32_t>>{std::make_pair(first, 0), std::make_pair(second, 1)}));
}

}  // namespace
}  // namespace uicutil_tests
