/*
 * Checks two sides of the mode messages: how a message that carries a mode appears in the trace,
 * and how lock objects turn into lock and unlock messages. Named threads from the fixture do the
 * sending and receiving, and drain() lets the deliveries finish before the trace or the log is
 * examined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcsi/ctracesource.h"
#include "fatal/assertionfailed.h"

namespace maci_tests {

using namespace MACI;
using msgitest::Log;
using msgitest::Threads;

namespace {

class ModeMessages : public ::testing::Test {
protected:
    void SetUp() override { MSGI::IMsgChannel::startDelivery(); }
    Threads threads;
};

class LockReceiver : public CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver {
public:
    // Keeps only a reference, so the log must outlive the receiver.
    explicit LockReceiver(Log<bool>& log) : log_(log) {}
    void onMsgMACLockSystemMode(const CMsgMACLockSystemMode& message) override { log_.add(message.getLock()); }

private:
    Log<bool>& log_;
};

}  // namespace

TEST_F(ModeMessages, MessagesWithAModeTraceOneLineWithTheModeAsText) {
    OMThread* sender = threads.thread("Sender");
    testsupport::TraceCapture trace;
    // The channels are shared by the whole test program, so both thresholds are reset below as
    // soon as the text has been taken.
    CMsgMACChangeSystemMode::channel().getTraceSource().setThreshold(4);
    CMsgMACRequestedSystemModeNotSet::channel().getTraceSource().setThreshold(4);
    threads.runOn(sender, [] {
        CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender().send(2, 14);
        CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender().send(0, 0);
        CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender().send(9, 163);
    });
    threads.drain();
    const std::string out = trace.text();
    CMsgMACChangeSystemMode::channel().getTraceSource().resetThreshold();
    CMsgMACRequestedSystemModeNotSet::channel().getTraceSource().resetThreshold();

    std::vector<std::string> lines;
    // Cuts the captured text at line ends and keeps only the lines with the message arrow, so
    // other trace output does not disturb the count.
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = out.substr(at, end - at);
        if (line.find(" >>> ") != std::string::npos) lines.push_back(line);
    }
    ASSERT_EQ(3u, lines.size()) << out;
    // In the second text the sub-mode is missing: for {0, 0} the trace names only the run mode.
    const std::vector<std::string> modes{": Service::InfoVersions", ": Sewing", ": LAST_RUNMODE::LAST_SUBMODE"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(0u, lines[i].find(i < 2 ? "CMsgMACChangeSystemMode/Info/Default> "
                                          : "CMsgMACRequestedSystemModeNotSet/Info/Default> "))
            << lines[i];
        // The last occurrence must begin exactly one text length before the end, so the line ends
        // with the mode.
        EXPECT_EQ(lines[i].size() - modes[i].size(), lines[i].rfind(modes[i])) << lines[i];
        EXPECT_EQ(std::string::npos, lines[i].find("RunMode")) << "no attribute dump: " << lines[i];
    }
}

TEST_F(ModeMessages, ALockHoldsModeChangesForItsLifetime) {
    OMThread* holder = threads.thread("Holder");
    OMThread* controller = threads.thread("Controller");
    Log<bool> log;
    std::unique_ptr<LockReceiver> receiver;
    // Created on the controller's thread and also released there at the end of the test.
    threads.runOn(controller, [&] { receiver = std::make_unique<LockReceiver>(log); });

    std::unique_ptr<CMsgMACLockSystemMode::CLockSystemMode> first, second;
    threads.runOn(holder, [&] { first = std::make_unique<CMsgMACLockSystemMode::CLockSystemMode>(); });
    threads.runOn(holder, [&] { second = std::make_unique<CMsgMACLockSystemMode::CLockSystemMode>(); });
    // Releasing the first lock sends an unlock although the second still holds. The messages are
    // not combined, so a receiver must count them: true, true, false leaves one lock in force.
    threads.runOn(holder, [&] { first.reset(); });
    threads.drain();
    EXPECT_EQ((std::vector<bool>{true, true, false}), log.values());
    threads.runOn(holder, [&] { second.reset(); });
    threads.drain();
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), log.values());
    threads.runOn(controller, [&] { receiver.reset(); });
}

}  // namespace maci_tests
