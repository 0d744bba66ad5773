// The serial protocol's two catalogue messages: created by class name, each
// holding its variant by reference.
#include <gtest/gtest.h>

#include "msgi/imsgfactory.h"
#include "pari/cvariant.h"
#include "spds/cmsgspdreceive.h"
#include "spds/cmsgspdsend.h"
#include "spds/spdsregistration.h"
#include "support/servicetable.h"

namespace spds_tests {

namespace {

TEST(SpdMessagesTest, BothAreCreatedByNameAndHoldTheirVariantByReference) {
    SPDS::registerCreators();
    for (const char* name : {"CMsgSPDSend", "CMsgSPDReceive"}) {
        auto* message = dynamic_cast<MSGI::IMessage*>(MSGI::IMsgFactoryNotPooled::instance().create(name));
        ASSERT_NE(message, nullptr) << name;
        message->addRef();
        message->release();
    }
    PARI::CVariantPtr value(new PARI::CVariant(int32_t{42}));
    {
        SPDS::CMsgSPDSend send(81, value.get());
        SPDS::CMsgSPDReceive receive(2, value.get());
        EXPECT_EQ(send.getPort(), 81);
        EXPECT_EQ(receive.getMessage(), value.get());
        EXPECT_EQ(value->getRefCount(), 3u);
    }
    EXPECT_EQ(value->getRefCount(), 1u);  // both let go of it
    EXPECT_EQ(value->asLong(), 42);
}

}  // namespace

}  // namespace spds_tests
