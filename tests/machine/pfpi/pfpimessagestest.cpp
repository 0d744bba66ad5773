// The presser-foot pressure messages: the two caches, the stored forms,
// creation by name and the manager instance.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "pfpi/cmsgpfpcontrolunit.h"
#include "pfpi/cmsgpfpsteppercalibrate.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"
#include "pfpi/cmsgpfpstepperstrategy.h"
#include "pfpi/ipresserfootpressuremgr.h"
#include "pfpi/pfpiregistration.h"
#include "support/threadrunner.h"
#include "support/textstore.h"

namespace pfpi_tests {

using namespace PFPI;

namespace {

// Collects what the receivers are told. The fixture creates and destroys it on the PFP thread,
// while the tests send from the UI thread, so each message crosses threads before it is logged
// here.
class PfpStateLog : public CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedReceiver,
                    public CMsgPFPControlUnit::CMsgPFPControlUnitReceiver {
public:
    void onMsgPFPStepperStateChanged(const CMsgPFPStepperStateChanged& message) override {
        // A null position is logged as -1, so a moving foot shows up in the list as well. No test
        // here may send a real position of -1, since the two could not be told apart.
        positions.add(message.getPositionSteps().value_or(-1));
    }
    void onMsgPFPControlUnit(const CMsgPFPControlUnit& message) override {
        // The cache is written before the receivers see the message.
        activeSeen.add(CMsgPFPControlUnit::getLastActive() == message.getActive());
    }
    msgitest::Log<int32_t> positions;
    msgitest::Log<bool> activeSeen;
};

class PfpiMessagesTest : public ::testing::Test {
protected:
    // Delivery is started before a thread sends or a receiver exists. The log is then built on the
    // PFP thread through runOn, because its base classes are the receivers.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        sender_ = threads_.thread("UI", 25);
        owner_ = threads_.thread("PFP", 22);
        threads_.runOn(owner_, [&] { log_ = std::make_unique<PfpStateLog>(); });
    }
    void TearDown() override {
        // The receivers go on the thread that created them, and before the drain, so nothing is
        // logged into a destroyed object while the queues empty.
        threads_.runOn(owner_, [&] { log_.reset(); });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* sender_ = nullptr;
    OMThread* owner_ = nullptr;
    std::unique_ptr<PfpStateLog> log_;
};

}  // namespace

TEST_F(PfpiMessagesTest, LastActiveFollowsTheDeliveredMessages) {
    // The cache is static and shared by the whole process. This holds only as long as no earlier
    // test in the same process has left it at true.
    EXPECT_FALSE(CMsgPFPControlUnit::getLastActive());
    std::vector<bool> after;
    for (bool active : {true, true, false}) {
        threads_.runOn(sender_, [&] {
            CMsgPFPControlUnit::CMsgPFPControlUnitSender sender;
            sender.send(active);
        });
        // The cache changes on delivery and not on send, so the queues must be empty before it is
        // read.
        threads_.drain();
        after.push_back(CMsgPFPControlUnit::getLastActive());
    }
    EXPECT_EQ(after, (std::vector<bool>{true, true, false}));
    // Three times true does not repeat the flags sent: each entry says that the cache already
    // equalled the message, also for the last one, which carried false.
    EXPECT_EQ(log_->activeSeen.values(), (std::vector<bool>{true, true, true}));
}

TEST_F(PfpiMessagesTest, LastStateIsTheNewestAndTheOlderGoesBackToThePool) {
    EXPECT_TRUE(CMsgPFPStepperStateChanged::getLastMessage().isNull());
    // Counted while the cache is still empty, so the kept message accounts for exactly one block
    // more at the end.
    const uint32_t usedBefore = CMsgPFPStepperStateChanged::getPoolUsedCount();
    threads_.runOn(sender_, [&] {
        CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedSender sender;
        // The arguments are position, next position, minimum and maximum. The first message
        // describes a move towards -300 with no current position, the second the foot standing at
        // -300 with no next one.
        sender.send(std::nullopt, -300, -896, 0);
        sender.send(-300, std::nullopt, -896, 0);
    });
    threads_.drain();
    EXPECT_EQ(log_->positions.values(), (std::vector<int32_t>{-1, -300}));
    // This pointer shares the cached message and takes no block of its own, which is why the count
    // below is one higher and not two.
    MMU::CRcPtr<CMsgPFPStepperStateChanged> last = CMsgPFPStepperStateChanged::getLastMessage();
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last->getPositionSteps(), std::optional<int32_t>(-300));
    EXPECT_EQ(last->getNextPositionSteps(), std::nullopt);
    EXPECT_EQ(last->getMinSteps(), -896);
    EXPECT_EQ(last->getMaxSteps(), 0);
    // Only the kept message still holds a block.
    EXPECT_EQ(CMsgPFPStepperStateChanged::getPoolUsedCount(), usedBefore + 1);
}

TEST(PfpiStoredFormTest, NullPositionsAndTheOptionalImmediate) {
    CMsgPFPStepperStateChanged moving(std::nullopt, -120, -896, 0);
    const std::string xml = testsupport::toXmlEnv(moving);
    const std::size_t begin = xml.find("<PositionSteps v=\"NullableValue\">");
    ASSERT_NE(begin, std::string::npos) << xml;
    // Cut down to the one element, because NextPositionSteps holds -120 and so has a value of its
    // own that a search through the whole text would find. The leading "<" in the search text
    // keeps NextPositionSteps from matching as the start.
    const std::string position = xml.substr(begin, xml.find("</PositionSteps>") - begin);
    EXPECT_NE(position.find("<IsNull>1"), std::string::npos) << xml;
    EXPECT_EQ(position.find("<Value>"), std::string::npos) << xml;
    CMsgPFPStepperStateChanged back;
    ASSERT_EQ(testsupport::fromXmlEnv(xml, back), SERI::IStreamer::eGood) << xml;
    EXPECT_EQ(back.getPositionSteps(), std::nullopt);
    EXPECT_EQ(back.getNextPositionSteps(), std::optional<int32_t>(-120));
    EXPECT_EQ(back.getMinSteps(), -896);

    // A false flag is left out of the text altogether, and a text without the element must still
    // read as good and give false. Only true needs the element to survive the round trip.
    CMsgPFPStepperCalibrate plain(false);
    const std::string plainXml = testsupport::toXmlEnv(plain);
    EXPECT_EQ(plainXml.find("Immediate"), std::string::npos) << plainXml;
    CMsgPFPStepperCalibrate read;
    ASSERT_EQ(testsupport::fromXmlEnv(plainXml, read), SERI::IStreamer::eGood) << plainXml;
    EXPECT_FALSE(read.getImmediate());
    CMsgPFPStepperCalibrate immediate(true);
    CMsgPFPStepperCalibrate readImmediate;
    ASSERT_EQ(testsupport::fromXmlEnv(testsupport::toXmlEnv(immediate), readImmediate), SERI::IStreamer::eGood);
    EXPECT_TRUE(readImmediate.getImmediate());
}

TEST(PfpiFactoryTest, MadeByNameTheFieldsHoldDefinedValues) {
    registerCreators();
    // Both kinds of memory are tried, since a field the constructor left alone would show whatever
    // the block held before.
    for (bool pooled : {true, false}) {
        // Returns a raw message that the caller has to own. The checks are EXPECT and not ASSERT
        // because a lambda that returns a value cannot leave through ASSERT.
        auto make = [&](const char* name) {
            MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::instance().findCreator(name);
            EXPECT_NE(creator, nullptr) << name;
            MSGI::IMessage* made = creator != nullptr ? creator(pooled) : nullptr;
            if (made != nullptr) {
                EXPECT_STREQ(made->getClassName(), name);
                EXPECT_EQ(made->isPooled(), pooled);
            }
            return made;
        };
        // The unique_ptr takes over the message and deletes it at the end of the round, pooled or
        // not.
        std::unique_ptr<CMsgPFPControlUnit> unit(dynamic_cast<CMsgPFPControlUnit*>(make("CMsgPFPControlUnit")));
        EXPECT_FALSE(unit->getActive());
        std::unique_ptr<CMsgPFPStepperStrategy> strategy(
            dynamic_cast<CMsgPFPStepperStrategy*>(make("CMsgPFPStepperStrategy")));
        EXPECT_EQ(strategy->getStrategy(), "");
        std::unique_ptr<CMsgPFPStepperCalibrate> calibrate(
            dynamic_cast<CMsgPFPStepperCalibrate*>(make("CMsgPFPStepperCalibrate")));
        EXPECT_FALSE(calibrate->getImmediate());
        std::unique_ptr<CMsgPFPStepperStateChanged> state(
            dynamic_cast<CMsgPFPStepperStateChanged*>(make("CMsgPFPStepperStateChanged")));
        EXPECT_EQ(state->getPositionSteps(), std::nullopt);
        EXPECT_EQ(state->getNextPositionSteps(), std::nullopt);
        EXPECT_EQ(state->getMinSteps(), 0);
        EXPECT_EQ(state->getMaxSteps(), 0);
        std::unique_ptr<CMsgPFPStepperMoveToPositionMm> mm(
            dynamic_cast<CMsgPFPStepperMoveToPositionMm*>(make("CMsgPFPStepperMoveToPositionMm")));
        EXPECT_EQ(mm->getPositionMm(), 0.0);
        std::unique_ptr<CMsgPFPStepperMoveToPosition> steps(
            dynamic_cast<CMsgPFPStepperMoveToPosition*>(make("CMsgPFPStepperMoveToPosition")));
        EXPECT_EQ(steps->getPositionSteps(), 0);
    }
}

namespace {

// Fills in only the life-cycle methods and leaves name and priority to the base class, which is
// what the last test asks for.
class NullManager : public IPresserFootPressureMGR {
public:
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
};

}  // namespace

TEST(PfpiInstanceDeathTest, NullOrSecondInstanceIsFatal) {
    EXPECT_DEATH(IPresserFootPressureMGR::setInstance(nullptr), "Assertion failed");
    static NullManager first, second;
    // EXPECT_DEATH runs its statement in a child process, so the first manager never becomes the
    // instance of the test process. The extra parentheses keep the comma from splitting the
    // macro's arguments and make both calls one statement.
    EXPECT_DEATH((IPresserFootPressureMGR::setInstance(&first), IPresserFootPressureMGR::setInstance(&second)),
                 "Assertion failed");
}

TEST(PfpiInstanceTest, NameAndPriority) {
    // Never set as the instance, so it may live on the stack and leaves nothing behind for other
    // tests.
    NullManager manager;
    EXPECT_STREQ(manager.getName(), "PFP");
    EXPECT_EQ(manager.getDefaultPriority(), 22u);
}

}  // namespace pfpi_tests
