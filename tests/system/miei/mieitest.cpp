// Encoder messages: delivered only to the subscribers of their encoder code,
// from a pool that keeps its last blocks free.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "msgi/imsgchannel.h"
#include "support/textstore.h"
#include "support/threadrunner.h"

namespace miei_tests {

using MIEI::CMsgMIEEncoderValueChanged;

namespace {

using Turn = std::tuple<int32_t, int32_t, int32_t>;

class EncoderReceiver : public CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    void onMsgMIEEncoderValueChanged(const CMsgMIEEncoderValueChanged& m) override {
        seen.add({m.getEncoderCode(), m.getDelta(), m.getTicksPerRotation()});
    }
    msgitest::Log<Turn> seen;
};

// Attached to the channel itself, as a message recorder is.
class ChannelReceiver : public MSGI::IMsgReceiver {
public:
    ChannelReceiver() : IMsgReceiver(&CMsgMIEEncoderValueChanged::channel()) {}
    void receive(MSGI::IMessage*) override { ++count; }
    std::atomic<int> count{0};
};

class MieiTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        mie_ = threads_.thread("MIE", 11);
        user_ = threads_.thread("USER", 21);
        threads_.runOn(mie_, [&] { sender_ = std::make_unique<Sender>(); });
    }
    void TearDown() override {
        threads_.runOn(mie_, [&] { sender_.reset(); });
        threads_.drain();
    }
    uint32_t turn(int32_t code, int32_t delta) {
        uint32_t serial = 0;
        threads_.runOn(mie_, [&] { serial = sender_->send(code, delta, 96); });
        threads_.drain();
        return serial;
    }

    using Sender = CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender;
    msgitest::Threads threads_;
    OMThread* mie_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<Sender> sender_;
};

}  // namespace

TEST_F(MieiTest, ATurnReachesOnlyTheSubscribersOfItsCode) {
    std::unique_ptr<EncoderReceiver> one, two, both;
    std::unique_ptr<ChannelReceiver> recorder;
    threads_.runOn(user_, [&] {
        one = std::make_unique<EncoderReceiver>();
        two = std::make_unique<EncoderReceiver>();
        both = std::make_unique<EncoderReceiver>();
        recorder = std::make_unique<ChannelReceiver>();
        one->subscribeEncoderCode(1, true);
        two->subscribeEncoderCode(2, true);
        both->subscribeEncoderCode(1, true);
        both->subscribeEncoderCode(2, true);
    });
    EXPECT_NE(turn(1, 5), 0u);
    turn(2, -5);
    turn(3, 5);  // nobody subscribed
    EXPECT_EQ(one->seen.values(), (std::vector<Turn>{{1, 5, 96}}));
    EXPECT_EQ(two->seen.values(), (std::vector<Turn>{{2, -5, 96}}));
    EXPECT_EQ(both->seen.values(), (std::vector<Turn>{{1, 5, 96}, {2, -5, 96}}));
    EXPECT_EQ(recorder->count, 0);

    // After leaving code 1 only code 2 arrives; the last receiver of a code
    // takes the code's list with it, a destroyed receiver leaves every code.
    threads_.runOn(user_, [&] {
        both->subscribeEncoderCode(1, false);
        one->subscribeEncoderCode(1, false);
    });
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(1), 0u);
    turn(1, 5);
    turn(2, 5);
    EXPECT_EQ(both->seen.values(), (std::vector<Turn>{{1, 5, 96}, {2, -5, 96}, {2, 5, 96}}));
    EXPECT_EQ(one->seen.size(), 1u);
    threads_.runOn(user_, [&] { both.reset(); });
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(2), 1u);
    threads_.runOn(user_, [&] {
        one.reset();
        two.reset();
        recorder.reset();
    });
}

TEST_F(MieiTest, ATurnIsDroppedWithFourteenBlocksInUse) {
    std::unique_ptr<EncoderReceiver> receiver;
    threads_.runOn(user_, [&] {
        receiver = std::make_unique<EncoderReceiver>();
        receiver->subscribeEncoderCode(1, true);
    });
    std::vector<CMsgMIEEncoderValueChanged*> held;
    while (CMsgMIEEncoderValueChanged::getPoolUsedCount() < 13) {
        held.push_back(new CMsgMIEEncoderValueChanged(1, 1, 96));
        held.back()->addRef();
    }
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getPoolFreeCount(), 3u);
    EXPECT_NE(turn(1, 5), 0u);  // three free: still sent
    held.push_back(new CMsgMIEEncoderValueChanged(1, 1, 96));
    held.back()->addRef();
    EXPECT_EQ(turn(1, 6), 0u);
    EXPECT_EQ(receiver->seen.values(), (std::vector<Turn>{{1, 5, 96}}));
    for (CMsgMIEEncoderValueChanged* message : held) message->release();
    threads_.runOn(user_, [&] { receiver.reset(); });
}

TEST_F(MieiTest, TheMessageDescribesItsThreeFields) {
    std::unique_ptr<CMsgMIEEncoderValueChanged, void (*)(CMsgMIEEncoderValueChanged*)> byName(
        CMsgMIEEncoderValueChanged::create(false), [](CMsgMIEEncoderValueChanged* m) { m->returnToPool(); });
    EXPECT_EQ(byName->getEncoderCode(), 0);
    EXPECT_EQ(byName->getDelta(), 0);
    EXPECT_EQ(byName->getTicksPerRotation(), 0);
    CMsgMIEEncoderValueChanged message(2, -5, 96);
    const std::string xml = testsupport::toXmlEnv(message);
    for (const char* field : {"EncoderCode", "Delta", "TicksPerRotation"}) {
        EXPECT_NE(xml.find(field), std::string::npos) << field << " in " << xml;
    }
}

}  // namespace miei_tests
