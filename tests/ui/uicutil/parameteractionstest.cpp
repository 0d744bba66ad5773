// Parameter change actions: the value requested by the parameter's type, steps from the last
// announced value, the thing life cycle and the two-parameter step action.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactionalterparameterfactory.h"

namespace uicutil_tests {

using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;
using UICUtil::CUIActionAlterParameterFactory;

// Catalogue ids of a type, other than the thumbnail.
std::vector<int32_t> catalogueIdsOfType(uint32_t type, size_t count) {
    // Scans in ascending order and stops at count ids. It may return fewer if the catalogue runs
    // out, which is why the callers read the result with at(): a missing id then throws instead of
    // reading past the end.
    std::vector<int32_t> ids;
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT && ids.size() < count; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == type && id != 44) ids.push_back(id);
    return ids;
}

// The requests of the subscribed ids as "<id>=<value>", the value as the owner reads it.
class ChangeRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Reception is synchronous, so a request is already recorded when perform() returns and the
    // tests can call take() without advancing any time. Ids that are not subscribed here leave no
    // entry.
    explicit ChangeRequests(const std::vector<int32_t>& ids) {
        setSynchronous(true);
        for (int32_t id : ids) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const CRcPtrConst<CParameter> p = message.getParameter();
        const CVariant* v = p->getValue(CParameter::TEMP, true);
        // Stays "null" if the request carries no value, or one of a type not handled below.
        std::string text = "null";
        if (v != nullptr && v->isBool()) text = v->asBool() ? "true" : "false";
        if (v != nullptr && v->isLong()) text = std::to_string(v->asLong());
        // Cuts the six-decimal text to five characters: 2.5 becomes "2.500000" and then "2.500". A
        // minus sign would use up one of the five, so -2.5 would read "-2.50".
        if (v != nullptr && v->isFloat()) text = std::to_string(v->asFloat()).substr(0, 5);
        got.push_back(std::to_string(p->getId()) + "=" + text);
    }
    std::vector<std::string> got;
};

class ParameterActions : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
        boolId_ = catalogueIdsOfType(CVariant::TYPE_BOOL, 1).at(0);
        const std::vector<int32_t> longs = catalogueIdsOfType(CVariant::TYPE_LONG, 2);
        const std::vector<int32_t> floats = catalogueIdsOfType(CVariant::TYPE_FLOAT, 2);
        longId_ = longs.at(0);
        longId2_ = longs.at(1);
        floatId_ = floats.at(0);
        floatId2_ = floats.at(1);
        // The recorder is created on the UI thread, where TearDown() also deletes it and take()
        // reads it.
        onUi([&] { requests_ = new ChangeRequests({boolId_, longId_, longId2_, floatId_, floatId2_}); });
    }
    void TearDown() override {
        onUi([&] { delete requests_; });
    }
    // Announces the parameter with a TEMP value and a range.
    void announce(int32_t id, CVariant* value, CVariant* min = nullptr, CVariant* max = nullptr) {
        onUi([&] {
            // The ordinary value stays null and only TEMP is filled. The variants are handed over
            // with the parameter, so callers pass new ones and do not delete them.
            auto* p = new CParameter(static_cast<uint16_t>(id), nullptr, min, max);
            p->setTempValue(value);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(CRcPtrConst<CParameter>(p));
        });
    }
    // Performs the action with the value on the UI thread, then releases it.
    void perform(UICI::IUIAction* action, float value = 0) {
        onUi([&] {
            // A new action starts without a reference, so this pair makes release() delete it, and
            // the caller must not use the pointer afterwards. An action the caller has retained
            // itself survives, as its count ends where it began.
            action->retain();
            action->performWithValue(value);
            action->release();
        });
    }
    // Swapping empties the recorder, so each call returns only the requests made since the
    // previous one.
    std::vector<std::string> take() {
        std::vector<std::string> got;
        onUi([&] { got.swap(requests_->got); });
        return got;
    }
    std::string req(int32_t id, const std::string& value) const { return std::to_string(id) + "=" + value; }

    ChangeRequests* requests_ = nullptr;
    int32_t boolId_ = -1, longId_ = -1, longId2_ = -1, floatId_ = -1, floatId2_ = -1;
};

// A bool is true only above zero, so 0.5 is true while 0, negative values and NAN are false. A
// long is cut towards zero, 2.9 to 2 and -2.9 to -2, and a float passes unchanged. Each row must
// give the same request twice, once from the fixed value and once from the performed one.
TEST_F(ParameterActions, ChangeRequestsTheValueAsTheParametersType) {
    struct Row {
        int32_t id;
        float value;
        std::string requested;
    };
    const std::vector<Row> rows{{boolId_, 1.0f, "true"},   {boolId_, 0.5f, "true"},  {boolId_, 0.0f, "false"},
                                {boolId_, -1.0f, "false"}, {boolId_, NAN, "false"},  {longId_, 2.9f, "2"},
                                {longId_, -2.9f, "-2"},    {floatId_, 2.5f, "2.500"}};
    for (const Row& row : rows) {
        perform(new UICUtil::CUIActionChangeParameter(row.id, row.value), 99.0f);  // fixed: 99 ignored
        perform(new UICUtil::CUIActionChangeParameter(row.id), row.value);         // from the value performed
        EXPECT_EQ(take(), (std::vector<std::string>{req(row.id, row.requested), req(row.id, row.requested)}))
            << row.id << " " << row.value;
    }
    // A click performs with 0.
    onUi([&] {
        auto* click = new UICUtil::CUIActionChangeParameter(boolId_);
        click->retain();
        click->perform(nullptr);
        click->release();
    });
    EXPECT_EQ(take(), (std::vector<std::string>{req(boolId_, "false")}));
}

// The other tests perform actions that never went through create(), and those act at once. After
// create() the action is bound to the life cycle and requests something only between initialize()
// and deinitialize().
TEST_F(ParameterActions, AsAThingTheyActOnlyWhileInitialised) {
    auto* change = new UICUtil::CUIActionChangeParameter(boolId_, 1.0f);
    auto* step = new UICUtil::CUIActionIncrementParameter(floatId_, 0.2f);
    // A step needs an announced value to start from. Without this the middle click would count 1
    // request instead of 2.
    announce(floatId_, new CVariant(1.0f));
    std::vector<std::string> seen;
    auto click = [&] {
        perform(change);
        perform(step);
        // Notes how many requests one click on both actions made. take() also clears them, so the
        // three clicks are counted separately.
        seen.push_back(std::to_string(take().size()));
    };
    change->retain();  // the widget's
    step->retain();
    ASSERT_TRUE(change->create());
    ASSERT_TRUE(step->create());
    click();
    change->initialize(UICI::CUIConfirmationTokenRef());
    step->initialize(UICI::CUIConfirmationTokenRef());
    click();
    change->deinitialize(UICI::CUIConfirmationTokenRef());
    step->deinitialize(UICI::CUIConfirmationTokenRef());
    click();
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "2", "0"}));
    change->terminate();
    step->terminate();
    // After terminate() only the reference from retain() above is left, and the release() below
    // gives that one back.
    EXPECT_EQ(change->refCount(), 1);
    onUi([&] {
        change->release();
        step->release();
    });
}

TEST_F(ParameterActions, StepsStartFromTheLastAnnouncedValueAndStayInRange) {
    // Without an announced value there is no request at all, rather than a step from zero.
    perform(new UICUtil::CUIActionIncrementParameter(floatId_, 0.2f));
    EXPECT_TRUE(take().empty());  // never announced

    // 1.0 + 0.2 = 1.2 is limited to the maximum 1.1. The second step gives 1.0 - 0.5 = 0.5; had it
    // started from the first request it would give 0.6.
    announce(floatId_, new CVariant(1.0f), new CVariant(0.0f), new CVariant(1.1f));
    auto* step = new UICUtil::CUIActionIncrementParameter(floatId_, 0.2f);
    perform(step);
    perform(new UICUtil::CUIActionIncrementParameter(floatId_), -0.5f);
    // Before the owner announces anything new, both start from 1.0; the first is clamped.
    EXPECT_EQ(take(), (std::vector<std::string>{req(floatId_, "1.100"), req(floatId_, "0.500")}));

    // The lower bound holds too: 0.1 - 0.2 = -0.1 becomes 0.0.
    announce(floatId_, new CVariant(0.1f), new CVariant(0.0f), new CVariant(1.1f));
    perform(new UICUtil::CUIActionIncrementParameter(floatId_, -0.2f));
    EXPECT_EQ(take(), (std::vector<std::string>{req(floatId_, "0.000")}));
}

TEST_F(ParameterActions, TheFactoryStepActionMovesTwoParametersInOrder) {
    announce(longId_, new CVariant(10));
    announce(longId2_, new CVariant(20));
    announce(floatId_, new CVariant(1.0f));
    auto* factory = new CUIActionAlterParameterFactory;
    EXPECT_TRUE(factory->isStarted());
    // Requests follow the argument order, not the id order: 20 + 5 = 25 for the first pair, then
    // 10 - 5 = 5 for the second.
    perform(factory->createIncrementAction(longId2_, 5.0f, longId_, -5.0f));
    // An id of -1 leaves its half out. The other half gives 10 + 5 = 15, because the 5 requested
    // before was never announced and the start is still 10. With -1 twice, as in the next call,
    // nothing is requested.
    perform(factory->createIncrementAction(-1, 5.0f, longId_, 5.0f));
    perform(factory->createIncrementAction(-1, 5.0f, -1, 5.0f));
    // The step is converted to the parameter's type before it is added, so 0.5 becomes 0 for the
    // long. The request is sent all the same, with the unchanged 10.
    perform(factory->createIncrementAction(longId_, 0.5f, floatId_, 0.5f));  // the long step is 0
    EXPECT_EQ(take(), (std::vector<std::string>{req(longId2_, "25"), req(longId_, "5"), req(longId_, "15"),
                                                req(longId_, "10"), req(floatId_, "1.500")}));
    factory->terminate();
}

// The factory's actions convert like CUIActionChangeParameter: 0.5 is true, -0.5 is false, and
// -2.9 is cut to -2 for a long.
TEST_F(ParameterActions, TheFactoryChangeActionConvertsByType) {
    auto* factory = new CUIActionAlterParameterFactory;
    perform(factory->createChangeAction(boolId_, 0.5f), 0);
    perform(factory->createChangeAction(boolId_, -0.5f));
    perform(factory->createChangeAction(longId_, -2.9f));
    perform(factory->createChangeAction(floatId_, 2.9f), 7.0f);  // the value performed is ignored
    EXPECT_EQ(take(), (std::vector<std::string>{req(boolId_, "true"), req(boolId_, "false"), req(longId_, "-2"),
                                                req(floatId_, "2.900")}));
    factory->terminate();
}

TEST(ParameterActionsDeathTest, ChangingAParameterOfAnotherTypeIsFatal) {
    // A string parameter has no conversion from a float, and the id -1 below names no parameter.
    // Both end the process with a message naming the source file. EXPECT_DEATH runs its statement
    // in a child process, so the second check still runs after the first.
    const int32_t stringId = catalogueIdsOfType(CVariant::TYPE_STRING, 1).at(0);
    UICUtil::CUIActionChangeParameter action(stringId, 1.0f);
    EXPECT_DEATH(action.createParameter(1.0f), "cuiactionalterparameter");
    UICUtil::CUIActionChangeParameter unknown(-1, 1.0f);
    EXPECT_DEATH(unknown.createParameter(1.0f), "cuiactionalterparameter");
}

}  // namespace uicutil_tests
