// Key-state messages with their per-code subscriptions and retained states, the
// LED message, and the key and LED script commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "kici/ccmdkiccheckkeystate.h"
#include "kici/ccmdkiccheckledstate.h"
#include "kici/ccmdkicledstatetovariable.h"
#include "kici/cmsgkicactivateled.h"
#include "kici/cmsgkickeystatechanged.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"

namespace kici_tests {

using KICI::CMsgKICActivateLED;
using KICI::CMsgKICKeyStateChanged;

namespace {

using KeyEvent = std::pair<int32_t, bool>;

class KeyReceiver : public CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    void onMsgKICKeyStateChanged(const CMsgKICKeyStateChanged& message) override {
        seen.add({message.getKeyCode(), message.isKeyPressed()});
    }
    msgitest::Log<KeyEvent> seen;
};

// Attached to the channel itself, as the host's message controller is.
class ChannelReceiver : public MSGI::IMsgReceiver {
public:
    ChannelReceiver() : IMsgReceiver(&CMsgKICKeyStateChanged::channel()) {}
    void receive(MSGI::IMessage* message) override {
        auto* key = static_cast<CMsgKICKeyStateChanged*>(message);
        seen.add({key->getKeyCode(), key->isKeyPressed()});
    }
    msgitest::Log<KeyEvent> seen;
};

class ScriptClient : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

class KiciTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        kic_ = threads_.thread("KIC", 11);
        user_ = threads_.thread("USER", 21);
        script_ = threads_.thread("CSI", 19);
    }
    void TearDown() override { threads_.drain(); }
    void key(int32_t code, bool pressed) {
        threads_.runOn(kic_, [&] { sender_->send(code, pressed); });
        threads_.drain();
    }
    void led(int32_t id, bool on) {
        threads_.runOn(kic_, [&] { ledSender_->send(id, on); });
        threads_.drain();
    }
    void makeSenders() {
        threads_.runOn(kic_, [&] {
            sender_ = std::make_unique<CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender>();
            ledSender_ = std::make_unique<CMsgKICActivateLED::CMsgKICActivateLEDSender>();
        });
    }
    void dropSenders() {
        threads_.runOn(kic_, [&] {
            sender_.reset();
            ledSender_.reset();
        });
    }

    msgitest::Threads threads_;
    OMThread* kic_ = nullptr;
    OMThread* user_ = nullptr;
    OMThread* script_ = nullptr;
    std::unique_ptr<CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> sender_;
    std::unique_ptr<CMsgKICActivateLED::CMsgKICActivateLEDSender> ledSender_;
};

}  // namespace

TEST_F(KiciTest, KeyStatesReachTheSubscribersOfTheirCodeAndTheChannelsOwnReceivers) {
    makeSenders();
    std::unique_ptr<KeyReceiver> five, six;
    std::unique_ptr<ChannelReceiver> host;
    threads_.runOn(user_, [&] {
        five = std::make_unique<KeyReceiver>();
        six = std::make_unique<KeyReceiver>();
        host = std::make_unique<ChannelReceiver>();
        five->subscribeKeyCode(5, true, false);
        six->subscribeKeyCode(6, true, false);
    });
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(5));
    key(5, true);
    EXPECT_TRUE(CMsgKICKeyStateChanged::getLastKeyState(5));
    key(5, false);
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(5));
    EXPECT_EQ(five->seen.values(), (std::vector<KeyEvent>{{5, true}, {5, false}}));
    EXPECT_TRUE(six->seen.values().empty());
    EXPECT_EQ(host->seen.values(), (std::vector<KeyEvent>{{5, true}, {5, false}}));

    // The last receiver of a code leaves; a destroyed receiver leaves every code.
    threads_.runOn(user_, [&] {
        five->subscribeKeyCode(5, false, false);
        six->subscribeKeyCode(5, true, false);
    });
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(5), 1u);
    threads_.runOn(user_, [&] { six.reset(); });
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(5), 0u);
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(6), 0u);
    key(5, true);
    EXPECT_EQ(five->seen.size(), 2u);
    threads_.runOn(user_, [&] {
        five.reset();
        host.reset();
    });
    dropSenders();
}

TEST_F(KiciTest, AnImmediateSubscriptionBringsAHeldKeyToTheNewReceiverAlone) {
    makeSenders();
    std::unique_ptr<KeyReceiver> first, second, never, notImmediate;
    threads_.runOn(user_, [&] {
        first = std::make_unique<KeyReceiver>();
        first->subscribeKeyCode(7, true, false);
    });
    key(7, true);
    threads_.runOn(user_, [&] {
        second = std::make_unique<KeyReceiver>();
        second->subscribeKeyCode(7, true, true);
        notImmediate = std::make_unique<KeyReceiver>();
        notImmediate->subscribeKeyCode(7, true, false);
        never = std::make_unique<KeyReceiver>();
        never->subscribeKeyCode(8, true, true);  // never delivered
    });
    threads_.drain();
    EXPECT_EQ(first->seen.values(), (std::vector<KeyEvent>{{7, true}}));
    EXPECT_EQ(second->seen.values(), (std::vector<KeyEvent>{{7, true}}));
    EXPECT_TRUE(notImmediate->seen.values().empty());
    EXPECT_TRUE(never->seen.values().empty());
    // The release follows the immediate key-down.
    key(7, false);
    EXPECT_EQ(second->seen.values(), (std::vector<KeyEvent>{{7, true}, {7, false}}));
    threads_.runOn(user_, [&] {
        first.reset();
        second.reset();
        notImmediate.reset();
        never.reset();
    });
    dropSenders();
}

TEST_F(KiciTest, AKeyEventIsDroppedWhenFewerThanThreePoolBlocksAreFree) {
    makeSenders();
    std::vector<CMsgKICKeyStateChanged*> held;
    while (CMsgKICKeyStateChanged::getPoolFreeCount() > 2) {
        held.push_back(new CMsgKICKeyStateChanged(1, true));
        held.back()->addRef();
    }
    uint32_t serial = 1;
    threads_.runOn(kic_, [&] { serial = sender_->send(3, true); });
    threads_.drain();
    EXPECT_EQ(serial, 0u);
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(3));
    for (CMsgKICKeyStateChanged* message : held) message->release();
    key(3, true);
    EXPECT_TRUE(CMsgKICKeyStateChanged::getLastKeyState(3));
    dropSenders();
}

TEST_F(KiciTest, TheLastLedStateIsKeptPerLed) {
    makeSenders();
    EXPECT_FALSE(CMsgKICActivateLED::getLastLEDState(4));
    led(4, true);
    led(5, false);
    EXPECT_TRUE(CMsgKICActivateLED::getLastLEDState(4));
    EXPECT_FALSE(CMsgKICActivateLED::getLastLEDState(5));
    // Made by name without fields: LED 0, off.
    std::unique_ptr<CMsgKICActivateLED, void (*)(CMsgKICActivateLED*)> byName(
        CMsgKICActivateLED::create(false), [](CMsgKICActivateLED* m) { m->returnToPool(); });
    EXPECT_EQ(byName->getLEDID(), 0);
    EXPECT_FALSE(byName->getActivate());
    dropSenders();
}

TEST_F(KiciTest, KeyAndLedCommands) {
    static const bool registered = [] {
        CMDI::registerCreators();
        KICI::CCmdKICCheckKeyState::registerCreator();
        KICI::CCmdKICCheckLEDState::registerCreator();
        KICI::CCmdKICLEDStateToVariable::registerCreator();
        return true;
    }();
    (void)registered;
    makeSenders();
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(script_, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    // Starts the command; then the action, then ticks until it ends: 1 success, -1 failure, 0 running.
    auto run = [&](const std::string& cls, const std::string& body, const std::function<void()>& meanwhile, int ticks) {
        ScriptClient client;
        EXPECT_TRUE(executer->loadString("<root><CCmdComposite><Commands><Element v=\"" + cls + "\">" + body +
                                         "</Element></Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        threads_.drain();
        if (meanwhile) meanwhile();
        for (int i = 0; i < ticks && client.successes + client.failures == 0; ++i) threads_.advance(1);
        const int outcome = client.successes.load() == 1 ? 1 : client.failures.load() == 1 ? -1 : 0;
        if (outcome == 0) {
            executer->setSessionVariable("$abort", 1);  // cancels the tree, ends the run
            threads_.drain();
        }
        return outcome;
    };
    struct Case {
        const char* what;
        const char* cls;
        const char* body;
        std::function<void()> meanwhile;
        int ticks;
        int outcome;
    };
    const std::vector<Case> cases = {
        {"released key never pressed", "CCmdKICCheckKeyState", "<KeyCode>9</KeyCode><KeyPressed>0</KeyPressed>",
         nullptr, 0, 1},
        {"pressed, no wait", "CCmdKICCheckKeyState",
         "<TimeoutMs>0</TimeoutMs><KeyCode>9</KeyCode><KeyPressed>1</KeyPressed>", nullptr, 0, -1},
        {"pressed within the time", "CCmdKICCheckKeyState",
         "<TimeoutMs>500</TimeoutMs><KeyCode>9</KeyCode><KeyPressed>1</KeyPressed>", [&] { key(9, true); }, 60, 1},
        {"stays up past the time", "CCmdKICCheckKeyState",
         "<TimeoutMs>500</TimeoutMs><KeyCode>10</KeyCode><KeyPressed>1</KeyPressed>", nullptr, 60, -1},
        {"without limit", "CCmdKICCheckKeyState",
         "<TimeoutMs>-1</TimeoutMs><KeyCode>10</KeyCode><KeyPressed>1</KeyPressed>",
         [&] {
             threads_.advance(300);
             key(10, true);
         },
         0, 1},
        {"LED off never reported", "CCmdKICCheckLEDState", "<LEDID>3</LEDID><Activated>0</Activated>", nullptr, 0, 1},
        {"any LED, no wait", "CCmdKICCheckLEDState", "<TimeoutMs>0</TimeoutMs><LEDID>-1</LEDID>", nullptr, 0, -1},
        {"any LED, switched off", "CCmdKICCheckLEDState",
         "<TimeoutMs>500</TimeoutMs><LEDID>-1</LEDID><Activated>1</Activated>", [&] { led(2, false); }, 60, 1},
        {"LED on past the time", "CCmdKICCheckLEDState",
         "<TimeoutMs>200</TimeoutMs><LEDID>3</LEDID><Activated>1</Activated>", [&] { led(4, true); }, 30, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.cls, c.body, c.meanwhile, c.ticks), c.outcome) << c.what;
    // The key check left no subscription behind.
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(10), 0u);

    // The mirror writes on later messages of its LED only, while the script goes on.
    auto variable = [&] {
        double value = -1;
        executer->getSession()->getVariableContext(true)->getVariable("led", value);
        return value;
    };
    std::vector<double> seen;
    EXPECT_EQ(run(
                  "CCmdKICLEDStateToVariable",
                  "<LEDID>2</LEDID><Variable>led</Variable><UpdatePermanently>1</UpdatePermanently></Element>"
                  "<Element v=\"CCmdWait\"><TimeoutMs>500</TimeoutMs>",
                  [&] {
                      seen.push_back(variable());
                      led(2, true);
                      seen.push_back(variable());
                      led(3, false);
                      seen.push_back(variable());
                      led(2, false);
                      seen.push_back(variable());
                  },
                  60),
              1);
    EXPECT_EQ(seen, (std::vector<double>{-1, 1, 1, 0}));
    threads_.runOn(script_, [&] { delete executer; });
    dropSenders();
}

}  // namespace kici_tests
