// The foot-control pairing messages: made by name, read from a host's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "msgi/imsgfactory.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "wfci/cmsgwfcacceptnewfootcontrol.h"
#include "wfci/wfciregistration.h"

namespace wfci_tests {

TEST(WfciTest, MessagesAreMadeByNameAndAnAcceptanceWithoutAcceptReadsFalse) {
    WFCI::registerCreators();
    for (const char* name : {"CMsgWFCNewFootControlDetected", "CMsgWFCNewFootControlPedalPressed",
                             "CMsgWFCAcceptNewFootControl", "CMsgWFCRejectAllFeetControls"}) {
        SERI::IComplexType* message = MSGI::IMsgFactoryNotPooled::instance().create(name);
        ASSERT_NE(message, nullptr) << name;
        EXPECT_STREQ(message->getClassName(), name);
        static_cast<MSGI::IMessage*>(message)->returnToPool();
    }
    auto* accept = static_cast<WFCI::CMsgWFCAcceptNewFootControl*>(
        MSGI::IMsgFactoryNotPooled::instance().create("CMsgWFCAcceptNewFootControl"));
    const std::string text =
        "<root><CMsgWFCAcceptNewFootControl ID=\"0\"><ID>\"FC-1\"</ID></CMsgWFCAcceptNewFootControl></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(accept);
    EXPECT_EQ(accept->getID(), "FC-1");
    EXPECT_FALSE(accept->isAccept());
    accept->returnToPool();
}

}  // namespace wfci_tests
