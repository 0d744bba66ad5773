// The UI's box and input messages by name, and the script commands that show a box and wait
// for its result or check a text input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "msgi/imessage.h"
#include "mmu/poolregistry.h"
#include "msgi/imsgfactory.h"
#include "support/scriptfixture.h"
#include "support/threadrunner.h"
#include "uimsg/cmsguicinput.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"
#include "uimsg/uimsgregistration.h"

namespace uimsg_tests {

using namespace UICI;

namespace {

void registerOnce() {
    static const bool registered = [] {
        registerCreators();
        return true;
    }();
    (void)registered;
}

// The box requests that reach the user interface.
class Boxes : public CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver {
public:
    Boxes() { setSynchronous(true); }
    void onMsgUICMessageBoxShow(const CMsgUICMessageBoxShow& message) override {
        shown.add({static_cast<int32_t>(message.getSerialNumber()), message.getBoxType(), message.getText()});
    }
    struct Shown {
        int32_t id;
        int32_t type;
        std::string text;
    };
    msgitest::Log<Shown> shown;
};

std::string command(const std::string& name, const std::string& attributes) {
    return "<Element v=\"" + name + "\">" + attributes + "</Element>";
}

std::string box(int32_t type, const std::string& text, int32_t requested) {
    return command("CCmdUICMessageBox", "<BoxType>" + std::to_string(type) + "</BoxType><Text>" + text +
                                            "</Text><RequestedResult>" + std::to_string(requested) +
                                            "</RequestedResult>");
}

std::string input(const std::string& text, bool wait) {
    return command("CCmdUICInput", "<Text>" + text + "</Text><WaitForInput>" + (wait ? "1" : "0") + "</WaitForInput>");
}

}  // namespace

TEST(UimsgMessages, TheFactoryBuildsEachClassByNameAndShowAndCloseLiveOnTheHeap) {
    registerOnce();
    for (const char* name :
         {"CMsgUICMessageBoxShow", "CMsgUICMessageBoxClose", "CMsgUICMessageBoxResult", "CMsgUICInput"}) {
        MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::instance().findCreator(name);
        ASSERT_NE(creator, nullptr) << name;
        MSGI::IMessage* message = creator(true);
        EXPECT_STREQ(message->getClassName(), name);
        message->addRef();
        message->release();
    }
    const std::vector<std::string> pools = MMU::listPoolNames();
    for (const char* heapOnly : {"CMsgUICMessageBoxShow", "CMsgUICMessageBoxClose"})
        EXPECT_EQ(std::count(pools.begin(), pools.end(), heapOnly), 0) << heapOnly;
    auto* show = new CMsgUICMessageBoxShow(3, "Sure?");
    auto* close = new CMsgUICMessageBoxClose(0);
    EXPECT_GT(show->getSerialNumber(), 0u);
    show->addRef();
    show->release();
    close->addRef();
    close->release();
    auto* result = new CMsgUICMessageBoxResult(4, 1);
    auto* text = new CMsgUICInput("abc");
    EXPECT_EQ(CMsgUICMessageBoxResult::getPoolUsedCount(), 1u);
    EXPECT_EQ(CMsgUICInput::getPoolUsedCount(), 1u);
    result->addRef();
    result->release();
    text->addRef();
    text->release();
}

class UimsgCommands : public testsupport::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        registerOnce();
    }
    // The result of a box, sent from a thread of its own as the message-box service does.
    void answer(int32_t boxId, int32_t result) {
        threads.runOn(ui_, [&] { CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender().send(boxId, result); });
        threads.drain();
    }
    void type(const std::string& text) {
        threads.runOn(ui_, [&] { CMsgUICInput::CMsgUICInputSender().send(text); });
        threads.drain();
    }
    OMThread* ui_ = threads.thread("UI", 21);
};

TEST_F(UimsgCommands, ABoxCommandEndsOnItsOwnBoxResultOnly) {
    struct Case {
        int32_t requested;
        int32_t result;
        const char* outcome;
    };
    for (const Case& c : {Case{1, 1, "ok"}, Case{1, 0, "failed"}, Case{0, 0, "ok"}, Case{0, 1, "failed"}}) {
        std::unique_ptr<Boxes> held;
        threads.runOn(ui_, [&] { held = std::make_unique<Boxes>(); });
        Boxes& boxes = *held;
        answer(1, c.requested);  // before the command: ignored
        start(box(3, "Sure?", c.requested));
        threads.drain();
        ASSERT_EQ(boxes.shown.size(), 1u);
        const Boxes::Shown shown = boxes.shown.values()[0];
        EXPECT_EQ(shown.type, 3);
        EXPECT_EQ(shown.text, "Sure?");
        answer(shown.id + 1000, c.result);  // another box's result
        EXPECT_EQ(result(), "running");
        answer(shown.id, c.result);
        EXPECT_EQ(result(), c.outcome) << c.requested << " " << c.result;
        answer(shown.id, c.requested);  // after the end: nothing changes
        EXPECT_EQ(result(), c.outcome);
        finish();
        threads.runOn(ui_, [&] { held.reset(); });
    }
}

TEST_F(UimsgCommands, AnInputCommandJudgesTheLatestInputOrWaitsForTheNext) {
    struct Case {
        std::vector<std::string> before;  // typed while the script waits before the command runs
        bool wait;
        std::vector<std::string> after;  // typed after it has started
        const char* outcome;
    };
    const std::vector<Case> cases{
        {{}, false, {}, "failed"},                  // no input: only an empty Text matches
        {{"xyz", "abc"}, false, {}, "ok"},          // the latest counts
        {{"abc", "ABC"}, false, {}, "failed"},      // case matters
        {{"abc"}, true, {}, "running"},             // earlier inputs do not count when waiting
        {{"abc"}, true, {"ABC", "abc"}, "failed"},  // the first input after the start decides
        {{}, true, {"abc"}, "ok"},
    };
    for (const Case& c : cases) {
        start(command("CCmdWait", "<TimeoutMs>100</TimeoutMs>") + input("abc", c.wait));
        threads.drain();
        for (const std::string& text : c.before) type(text);
        threads.advance(20);
        for (const std::string& text : c.after) type(text);
        EXPECT_EQ(result(), c.outcome) << c.before.size() << " " << c.wait;
        finish();
    }
    EXPECT_EQ(run(input("", false)), "ok");
}

}  // namespace uimsg_tests
