/*
 * Checks the table that maps condition items to numbers and names, the cache of item states, and
 * the messages that carry an item. The cache sits behind static functions and is shared by the
 * whole process, so the tests work on different item numbers to keep out of each other's way.
 * Delivering a state message updates the cache, and writing or reading a message goes through the
 * table, since the written form holds the name and the object the number.
 */
#include <gtest/gtest.h>

#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/conditionitems.h"
#include "msgi/imsgreceiverlist.h"
#include "support/attributexml.h"
#include "support/objectbytes.h"
#include "support/servicetable.h"

namespace ccvi_tests {

using namespace CCVI;

TEST(ConditionItemsTest, NamesAndNumbers) {
    EXPECT_STREQ(getConditionItemName(0), "UNDEFINED");
    EXPECT_STREQ(getConditionItemName(5), "AttachEmbroideryModule");
    EXPECT_STREQ(getConditionItemName(68), "False");
    // 69 is one past the last item and gives an empty string, not null. In the other direction an
    // unknown name gives 0, the number of "UNDEFINED", and letter case counts.
    EXPECT_STREQ(getConditionItemName(69), "");
    EXPECT_EQ(getConditionItemNumber("LowerThreadLevelOk"), 40);
    EXPECT_EQ(getConditionItemNumber("NoSuchItem"), 0);
    EXPECT_EQ(getConditionItemNumber("lowerthreadlevelok"), 0);
}

TEST(ItemStateCacheTest, DefaultsAndAllowances) {
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemFulfilled(61));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::needsUserConfirmation(61));
    // -1 is the default, under which a report is granted without any allowance having been set.
    EXPECT_EQ(CMsgCCVConditionItemStateChanged::getReportAllowance(61), -1);
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::takeReportAllowance(61));
    CMsgCCVConditionItemStateChanged::setReportAllowance(61, 1);
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::takeReportAllowance(61));
    EXPECT_EQ(CMsgCCVConditionItemStateChanged::getReportAllowance(61), 0);
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::takeReportAllowance(61));
    // A refused take must leave the count at 0. Counting on down would reach -1, which grants
    // reports again.
    EXPECT_EQ(CMsgCCVConditionItemStateChanged::getReportAllowance(61), 0);
    CMsgCCVConditionItemStateChanged::observeItem(62, true);
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemObserved(62));
    CMsgCCVConditionItemStateChanged::observeItem(62, false);
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemObserved(62));
}

TEST(ItemStateCacheDeathTest, ObserverMisuseIsFatal) {
    // 69 lies past the last item, and item 63 has no observer to remove. Each statement runs in a
    // child process, so the abort does not end the test run.
    EXPECT_DEATH(CMsgCCVConditionItemStateChanged::observeItem(69, true), "Assertion failed");
    EXPECT_DEATH(CMsgCCVConditionItemStateChanged::observeItem(63, false), "Assertion failed");
}

TEST(ItemStateDeliveryTest, OnlyChangesPassAndUnknownItemsAreRefused) {
    MSGI::IMsgReceiverList list;  // no receivers: the cache is what changes
    auto deliver = [&list](CMsgCCVConditionItemStateChanged* message) {
        // Holds a reference across the delivery. The result is kept in a local because the message
        // must not be touched after the release.
        message->addRef();
        const bool result = message->deliver(list, nullptr);
        message->release();
        return result;
    };
    // The arguments are the item, whether it is fulfilled, and whether it needs the user's
    // confirmation. Both values differ from the defaults, so the cache shows that the message
    // arrived.
    deliver(new CMsgCCVConditionItemStateChanged(7, false, true));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemFulfilled(7));
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::needsUserConfirmation(7));
    // The same state again is dropped, and answers delivered.
    EXPECT_TRUE(deliver(new CMsgCCVConditionItemStateChanged(7, false, true)));
    // A change of only the confirmation flag passes.
    deliver(new CMsgCCVConditionItemStateChanged(7, false, false));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::needsUserConfirmation(7));
    // Item 0 (an unknown name from outside) is refused without ending the process.
    EXPECT_FALSE(deliver(new CMsgCCVConditionItemStateChanged(0, false, false)));
    // The refused message said "not fulfilled", so the default still standing shows that nothing
    // was stored.
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemFulfilled(0));
}

namespace {

// Sent by number, the message is written with the item's name and left as it was: the machine's
// threads read it while a host's copy is written. Read back, the name gives the number.
template <class Message, class... Args>
void expectWrittenWithTheItemsName(Args... args) {
    // Names the message class in a failure, since four classes share these checks.
    SCOPED_TRACE(Message::kClassName);
    Message sent(args...);
    const std::vector<unsigned char> before = testsupport::bytesOf(sent);
    const std::string fields = testsupport::attributeXmlOf(sent);
    EXPECT_NE(fields.find("<ConditionItemName>\"AttachEmbroideryModule\"</ConditionItemName>"), std::string::npos)
        << fields;
    EXPECT_TRUE(testsupport::bytesOf(sent) == before) << "writing the message changed it";
    // Starts out default-constructed, so the 5 can only come from looking up the name in the text.
    Message read;
    testsupport::readAttributeXml(read, fields);
    EXPECT_EQ(read.getConditionItem(), 5);
}

}  // namespace

TEST(ItemMessagesTest, AreWrittenWithTheItemsNameAndLeftAsTheyWere) {
    expectWrittenWithTheItemsName<CMsgCCVConditionItemStateChanged>(5, false, true);
    expectWrittenWithTheItemsName<CMsgCCVConditionItemViolated>(5);
    expectWrittenWithTheItemsName<CMsgCCVConditionItemUserConfirmed>(5);
    expectWrittenWithTheItemsName<CMsgCCVConditionItemUserCancelled>(5);
}

}  // namespace ccvi_tests
