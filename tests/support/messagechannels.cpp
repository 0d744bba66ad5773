// Every message channel is reset before and after each case of a program that
// contains the channels (tqx_test_program links this file into it), and when
// a case's framework harness ends, before its pool check: a case starts from
// channels as they are at start-up and leaves no retained message.
#include <gtest/gtest.h>

#include "support/frameworkharness.h"
#include "support/messagechannels.h"

namespace testsupport {

namespace {

// The events come before the fixture is built and after it is destroyed, so
// no object of the case holds a key's subscription or slot at either reset.
class ChannelReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { resetMessageChannels(); }
    void OnTestEnd(const ::testing::TestInfo&) override { resetMessageChannels(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ChannelReset);
    FrameworkHarness::setBeforePoolCheck(&resetMessageChannels);
    return true;
}();

}  // namespace

}  // namespace testsupport
