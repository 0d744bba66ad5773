// The clutch's kept values and the command that waits for a clutch state.
#include <gtest/gtest.h>

#include <string>

#include "nbci/cmsgnbcsetbastingmagnet.h"
#include "nbci/cmsgnbcstatechanged.h"
#include "nbci/nbciregistration.h"
#include "support/scriptfixture.h"

namespace nbci_tests {

using namespace NBCI;

namespace {

class ClutchStateCommand : public testsupport::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // SetUp runs for each test, but the initializer of a function-local static runs once per
        // process, so the creators are registered a single time.
        static const bool registered = [] {
            NBCI::registerCreators();
            return true;
        }();
        (void)registered;
        clutch = threads.thread("NBC", 13);
    }
    void TearDown() override { ScriptFixture::TearDown(); }
    void announce(bool clutched) {
        // The sender lives only for this call on the clutch's thread. Draining afterwards means
        // both the kept value and a waiting command have seen the message on return.
        threads.runOn(clutch, [&] {
            CMsgNBCStateChanged::CMsgNBCStateChangedSender sender;
            sender.send(clutched);
        });
        threads.drain();
    }
    static std::string state(const std::string& body) { return "<Element v=\"CCmdNBCState\">" + body + "</Element>"; }

    OMThread* clutch = nullptr;
};

TEST_F(ClutchStateCommand, TheKeptValuesStartUnsetAndFollowTheLastMessage) {
    EXPECT_EQ(CMsgNBCSetBastingMagnet::getLastBastingMagnetOn(), -1);
    EXPECT_EQ(CMsgNBCStateChanged::getLastClutched(), std::nullopt);
    threads.runOn(clutch, [&] {
        CMsgNBCSetBastingMagnet::CMsgNBCSetBastingMagnetSender sender;
        // Sending 0 tells "switched off" apart from the unset value -1.
        sender.send(0);
    });
    threads.drain();
    EXPECT_EQ(CMsgNBCSetBastingMagnet::getLastBastingMagnetOn(), 0);
    announce(false);
    announce(true);
    EXPECT_EQ(CMsgNBCStateChanged::getLastClutched(), true);
}

TEST_F(ClutchStateCommand, WithoutAnAnnouncementTheNeedleBarCountsAsClutched) {
    struct Case {
        std::string body;
        const char* outcome;
    };
    // With nothing announced, asking for 1 succeeds at once, and asking for 0 with no time to wait
    // fails. An empty body fails too.
    for (const Case& c : {Case{"<Clutched>1</Clutched>", "ok"}, Case{"", "failed"},
                          Case{"<Clutched>0</Clutched><TimeoutMs>0</TimeoutMs>", "failed"}}) {
        start(state(c.body));
        threads.advance(2);
        EXPECT_EQ(result(), c.outcome) << c.body;
    }
}

TEST_F(ClutchStateCommand, AWaitEndsWithTheFirstAnnouncementOfTheAskedState) {
    announce(true);
    start(state("<Clutched>0</Clutched><TimeoutMs>-1</TimeoutMs>"));
    threads.advance(100);
    // Repeating the state that is already known does not end the wait; the command goes on until
    // the asked state arrives. The timeout of -1 sets no limit, so 100 steps have not ended it
    // either.
    announce(true);
    EXPECT_EQ(result(), "running");
    announce(false);
    EXPECT_EQ(result(), "ok");
    // Limited: ends in time, or fails when the time has run out.
    start(state("<Clutched>1</Clutched><TimeoutMs>50</TimeoutMs>"));
    announce(true);
    EXPECT_EQ(result(), "ok");
    // The last announcement was clutched, so the command has to wait. Six steps of 10 ms pass the
    // limit of 50 ms.
    start(state("<Clutched>0</Clutched><TimeoutMs>50</TimeoutMs>"));
    threads.advance(6);
    EXPECT_EQ(result(), "failed");
}

}  // namespace

}  // namespace nbci_tests
