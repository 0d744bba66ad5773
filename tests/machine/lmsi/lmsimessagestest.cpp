// The length measurement's messages: their stored forms, creation by name,
// delivery between threads, and the manager instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"
#include "lmsi/ilengthmeasurementsystemmgr.h"
#include "lmsi/lmsiregistration.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "support/threadrunner.h"
#include "support/textstore.h"

namespace lmsi_tests {

using namespace LMSI;

namespace {

class LmsiLog : public CMsgLMSValueChanged::CMsgLMSValueChangedReceiver,
                public CMsgLMSActivate::CMsgLMSActivateReceiver {
public:
    void onMsgLMSValueChanged(const CMsgLMSValueChanged& message) override { deltas.add(message.getDelta()); }
    void onMsgLMSActivate(const CMsgLMSActivate& message) override {
        active.add(message.getLenghtMeasurementSystemIsActive());
    }
    msgitest::Log<int32_t> deltas;
    msgitest::Log<bool> active;
};

class LmsiNullManager : public ILengthMeasurementSystemMGR {
public:
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
};

}  // namespace

TEST(LmsiStoredFormTest, TheAttributesKeepTheirNames) {
    CMsgLMSValueChanged change(-7);
    const std::string xml = testsupport::toXmlEnv(change);
    EXPECT_NE(xml.find("<Delta>"), std::string::npos) << xml;
    CMsgLMSValueChanged changeBack;
    ASSERT_EQ(testsupport::fromXmlEnv(xml, changeBack), SERI::IStreamer::eGood) << xml;
    EXPECT_EQ(changeBack.getDelta(), -7);

    CMsgLMSActivate activate(true);
    const std::string activeXml = testsupport::toXmlEnv(activate);
    EXPECT_NE(activeXml.find("<LenghtMeasurementSystemIsActive>"), std::string::npos) << activeXml;
    CMsgLMSActivate activateBack;
    ASSERT_EQ(testsupport::fromXmlEnv(activeXml, activateBack), SERI::IStreamer::eGood) << activeXml;
    EXPECT_TRUE(activateBack.getLenghtMeasurementSystemIsActive());
}

TEST(LmsiFactoryTest, BothMessagesAreMadeByName) {
    registerCreators();
    for (const char* name : {"CMsgLMSActivate", "CMsgLMSValueChanged"}) {
        MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::instance().findCreator(name);
        ASSERT_NE(creator, nullptr) << name;
        std::unique_ptr<MSGI::IMessage> made(creator(false));
        EXPECT_STREQ(made->getClassName(), name);
    }
}

TEST(LmsiDeliveryTest, EveryChangeReachesTheReceiverAlsoWithoutMovement) {
    MSGI::IMsgChannel::startDelivery();
    msgitest::Threads threads;
    OMThread* lms = threads.thread("LMS", 5);
    OMThread* swc = threads.thread("SWC", 13);
    std::unique_ptr<LmsiLog> log;
    threads.runOn(swc, [&] { log = std::make_unique<LmsiLog>(); });
    threads.runOn(lms, [] {
        CMsgLMSValueChanged::CMsgLMSValueChangedSender sender;
        for (int32_t delta : {8, 0, -7}) sender.send(delta);
    });
    threads.runOn(swc, [] {
        CMsgLMSActivate::CMsgLMSActivateSender sender;
        sender.send(true);
        sender.send(true);
    });
    threads.drain();
    EXPECT_EQ(log->deltas.values(), (std::vector<int32_t>{8, 0, -7}));
    EXPECT_EQ(log->active.values(), (std::vector<bool>{true, true}));
    threads.runOn(swc, [&] { log.reset(); });
    threads.drain();
}

TEST(LmsiInstanceTest, NoneBeforeItIsSetAndTheNameAndPriority) {
    EXPECT_EQ(ILengthMeasurementSystemMGR::getInstance(), nullptr);
    LmsiNullManager manager;
    EXPECT_STREQ(manager.getName(), "LMS");
    EXPECT_EQ(manager.getDefaultPriority(), 5u);
}

TEST(LmsiInstanceDeathTest, NullOrSecondInstanceIsFatal) {
    EXPECT_DEATH(ILengthMeasurementSystemMGR::setInstance(nullptr), "Assertion failed");
    static LmsiNullManager first, second;
    EXPECT_DEATH((ILengthMeasurementSystemMGR::setInstance(&first), ILengthMeasurementSystemMGR::setInstance(&second)),
                 "Assertion failed");
}

}  // namespace lmsi_tests
