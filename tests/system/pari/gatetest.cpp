// Announcements sent before message delivery opens: the table of last
// published parameters changes only when they are delivered. A program of its
// own, since delivery never closes again once opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mmu/poolregistry.h"
#include "msgi/imsgchannel.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace pari_tests {

using namespace PARI;

namespace {

using testsupport::poolsOtherThanParameters;

}  // namespace

TEST(ParameterGate, HeldAnnouncementsReachTheTableWhenDeliveryOpens) {
    ASSERT_FALSE(MSGI::IMsgChannel::isDeliveryStarted());
    testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
    msgitest::Threads threads;
    OMThread* sender = threads.thread("Sender");
    threads.runOn(sender, [] {
        CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<CParameter>(new CParameter(7, new CVariant(int32_t{70}))));
    });
    threads.drain();
    EXPECT_TRUE(CMsgPARParameterChanged::getCurrentParameter(7).isNull());
    MSGI::IMsgChannel::startDelivery();
    threads.drain();
    MMU::CRcPtrConst<CParameter> current = CMsgPARParameterChanged::getCurrentParameter(7);
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(current->getValue(CParameter::TEMP, true)->asLong(), 70);
}

}  // namespace pari_tests
