/*
 * Feeds the models of machine state with reports, condition states and counters and checks what
 * they list, what they show and what they send back. Models live on a UI thread simulated by the
 * fixture, so tests create, act on and release them inside onUi. The object of type Sent, created
 * on the same thread, collects the outgoing messages, which are compared once the onUi call has
 * returned. Condition states are published as messages and read back through static functions, so
 * a state has to be published before the violation that refers to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "msbi/cmsgexception.h"
#include "sddi/cdevicecatalogreader.h"
#include "msbi/cmsgsewloadnewcombination.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uicutil/cuimodelconditionitem.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuimodelmaintenance.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace uicutil_tests {

using CCVI::CMsgCCVConditionItemStateChanged;
using UICUtil::CUIModelExceptions;
using UICUtil::CUIModelMaintenance;
using UICUtil::CUIModelViolatedConditions;

// What the models send, as the receivers on the UI thread saw it.
struct Sent : CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver,
              CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver,
              PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
              UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver {
    std::vector<int32_t> cancelled;
    std::vector<int32_t> confirmed;
    std::vector<std::string> changes;  // "id=value"
    std::vector<std::string> boxes;    // "type text"
    Sent() {
        // Parameter changes are received by id, and these are the three ids that the tests expect
        // to see changed; a change to another id would not show up in the list.
        for (int32_t id : {91, 252, 254}) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& m) override {
        cancelled.push_back(m.getConditionItem());
    }
    void onMsgCCVConditionItemUserConfirmed(const CCVI::CMsgCCVConditionItemUserConfirmed& m) override {
        confirmed.push_back(m.getConditionItem());
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        const PARI::CVariant* value = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
        // Some parameters are booleans and some numbers; both are written as a number, so
        // switching one off reads as "91=0".
        const int32_t number = value->isBool() ? (value->asBool() ? 1 : 0) : value->asLong();
        changes.push_back(std::to_string(m.getKey()) + "=" + std::to_string(number));
    }
    void onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& m) override {
        boxes.push_back(std::to_string(m.getBoxType()) + " " + m.getText());
    }
};

// Counts notifications only. It must be removed from its model before it goes out of scope.
struct Notes : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

class MachineStateModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        // Made and deleted on the UI thread, because its receivers are to hear the messages there.
        onUi([this] { sent_ = new Sent(); });
    }
    void TearDown() override {
        onUi([this] { delete sent_; });
    }
    // The item's state as the condition checks publish it.
    void publish(int32_t item, bool fulfilled, bool confirm = false) {
        onUi([&] {
            CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(item, fulfilled, confirm);
        });
    }

    Sent* sent_ = nullptr;
};

TEST_F(MachineStateModels, ExceptionsListAllButTheConditionAndDriveReportsAndCutTheirTexts) {
    onUi([&] {
        auto* model = new CUIModelExceptions(nullptr);
        ASSERT_TRUE(model->create());
        Notes notes;
        model->addObserver(&notes);
        // These four types are dropped without a row and without a notification, so a view is not
        // refreshed for nothing.
        for (int32_t type : {8, 19, 20, 28}) model->report(type, 1, "elsewhere");
        EXPECT_EQ(model->maximum(), 0);
        EXPECT_EQ(notes.count, 0);
        model->report(2, -1, std::string(150, 'x'));
        model->report(5, 1, "second");
        ASSERT_EQ(model->maximum(), 2);
        EXPECT_EQ(model->minimum(), 1);
        // The 150 characters are cut to 99.
        EXPECT_EQ(model->at(0)->text().size(), 99u);
        // Rows are counted from 1 for the view but from 0 in at(): value 2 is the second report,
        // at(1), and 3 lies past the end.
        EXPECT_STREQ(model->modelForValue(2)->textProvider()->text(), "second");
        EXPECT_EQ(model->modelForValue(3), nullptr);
        EXPECT_EQ(notes.count, 2);
        // Confirming empties the whole list with a single notification, not one for each row: the
        // count goes from 2 to 3.
        model->confirmAction()->perform(nullptr);
        EXPECT_EQ(model->maximum(), 0);
        EXPECT_EQ(notes.count, 3);
        model->removeObserver(&notes);
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
}

TEST_F(MachineStateModels, ALowMemoryReportAsksForItsHelpPageInsteadOfARow) {
    CUIModelExceptions* model = nullptr;
    onUi([&] {
        model = new CUIModelExceptions(nullptr);
        ASSERT_TRUE(model->create());
        model->report(31, 2, "low memory");
    });
    EXPECT_EQ(model->maximum(), 0);
    // Sent writes the box type in front of the text, so the leading 2 is the type of the box. It
    // is looked at after the onUi call, when the message has been received.
    EXPECT_EQ(sent_->boxes, std::vector<std::string>{"2 htm://w4742.htm"});
    onUi([&] { static_cast<UIF::CUIFValueModel*>(model)->release(); });
}

// A condition item's model: 1 while its item counts as fulfilled (never published too), 0 while it
// is not; it tells its observers of its own item's states only.
TEST_F(MachineStateModels, AConditionItemModelFollowsThePublishedStateOfItsItem) {
    constexpr int32_t kModule = CCVI::eAttachEmbroideryModule;
    constexpr int32_t kHoop = CCVI::eAttachEmbroideryHoop;
    // A precondition of the test: the start value of 1 below rests on the module counting as
    // fulfilled before anything is published for it here.
    ASSERT_TRUE(CMsgCCVConditionItemStateChanged::isItemFulfilled(kModule));
    UICUtil::CUIModelConditionItem* model = nullptr;
    Notes notes;
    onUi([&] {
        // The model is given a name and finds the item number itself, which the check of item()
        // below confirms.
        model = new UICUtil::CUIModelConditionItem("AttachEmbroideryModule");
        model->retain();
        model->addObserver(&notes);
    });
    EXPECT_EQ(model->item(), kModule);
    EXPECT_EQ(model->minimum(), 0);
    EXPECT_EQ(model->maximum(), 1);
    EXPECT_EQ(model->value(), 1);
    struct Step {
        int32_t item;
        bool fulfilled;
        float value;  // the model's value after it
        int notes;    // its observers told so far
    };
    // The hoop's two steps leave value and count as they were, while each of the four steps for
    // the module flips the value and adds one notification. The last step leaves both items
    // fulfilled.
    for (const Step& step : {Step{kModule, false, 0, 1}, Step{kHoop, false, 0, 1}, Step{kHoop, true, 0, 1},
                             Step{kModule, true, 1, 2}, Step{kModule, false, 0, 3}, Step{kModule, true, 1, 4}}) {
        publish(step.item, step.fulfilled);
        EXPECT_EQ(model->value(), step.value) << step.item << " " << step.fulfilled;
        EXPECT_EQ(notes.count, step.notes) << step.item << " " << step.fulfilled;
    }
    onUi([&] {
        model->removeObserver(&notes);
        model->release();
    });
}

// A model of violated conditions made and fed on the UI thread.
class ViolatedConditions : public MachineStateModels {
protected:
    void SetUp() override {
        // The base comes first because it sets up the UI thread on which the model is made.
        // TearDown runs the other way round, so the model is released while the receivers still
        // exist.
        MachineStateModels::SetUp();
        onUi([this] {
            model_ = new CUIModelViolatedConditions(nullptr);
            ASSERT_TRUE(model_->create());
            model_->addObserver(&notes_);
        });
    }
    void TearDown() override {
        onUi([this] {
            model_->removeObserver(&notes_);
            static_cast<UIF::CUIFValueModel*>(model_)->release();
        });
        MachineStateModels::TearDown();
    }
    // Only reports a violation; whether the item gets listed depends on the state published for it
    // before. A violation of an item that counts as fulfilled is ignored.
    void violate(int32_t item) {
        onUi([&] { CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender().send(item); });
    }
    // Keeps the order of the list, which the tests rely on to check that items stay in the order
    // they were violated.
    std::vector<int32_t> listed() const {
        std::vector<int32_t> items;
        for (size_t i = 0; i < model_->count(); ++i) items.push_back(model_->at(i)->item());
        return items;
    }

    CUIModelViolatedConditions* model_ = nullptr;
    Notes notes_;
};

TEST_F(ViolatedConditions, OnlyViolatedItemsAreListedOnceAndNeverTheEmbroideryChecks) {
    for (int32_t item : {23, 4, 9, 20}) publish(item, false);
    publish(24, true);
    // Items 4 and 9 are left out although they are published as not fulfilled, because the model
    // never lists them. The second 23 adds no second row, so 23 and 20 remain.
    for (int32_t item : {23, 4, 9, 24, 25, 20, 23}) violate(item);  // 24 fulfilled, 25 never published
    EXPECT_EQ(listed(), (std::vector<int32_t>{23, 20}));
    EXPECT_STREQ(model_->modelForValue(1)->textProvider()->text(), "PresserFootLowered");
    // No listed item was published with the wish for a confirmation.
    EXPECT_EQ(model_->needsConfirmationModel()->value(), 0);
    // Becoming fulfilled is enough to take an item off the list, with no confirmation or cancel by
    // the user.
    publish(23, true);
    EXPECT_EQ(listed(), std::vector<int32_t>{20});
}

// Each listed item's label is its name in words, which the window shows also where it has no card;
// a raised or lowered part is told as what the user does, a part that gets ready as the wait for it.
TEST(ViolatedConditionWords, TheNameSplitAtItsCapitalsWithRunsOfCapitalsKeptWhole) {
    // Three kinds of result are covered: a plain split such as "Attach embroidery hoop", runs of
    // capitals kept whole as in "CNS unblocked" and "UNDEFINED", and names reworded as an
    // instruction or a wait, such as "Lower the threader".
    for (const auto& [item, words] :
         std::vector<std::pair<int32_t, std::string>>{{14, "Attach embroidery hoop"},
                                                      {28, "Lower the threader"},
                                                      {29, "Raise the threader"},
                                                      {19, "Lower the feed dog"},
                                                      {24, "Raise the presser foot"},
                                                      {42, "CNS unblocked"},
                                                      {6, "Module connection ok"},
                                                      {7, "Wait for the embroidery module to be ready"},
                                                      {8, "Wait for the embroidery module to be ready for command"},
                                                      {0, "UNDEFINED"}}) {
        // Built directly from its number, so neither a model, a UI thread nor a published state is
        // needed for the words.
        CUIModelViolatedConditions::CCondition condition(item);
        EXPECT_EQ(condition.words(), words);
        EXPECT_EQ(std::string(condition.labelText()->text()), words);
    }
}

TEST_F(ViolatedConditions, CancelReportsEveryItemInOrderAndSwitchesTheFeedDogMonitorOffUntilTheNextCombination) {
    // Deliberately unsorted: the cancel messages have to come in the order of the violations, not
    // of the numbers.
    for (int32_t item : {36, 20, 34}) {
        publish(item, false);
        violate(item);
    }
    // One cancel reports all listed items, empties the list and sends 91=0, which is remembered by
    // the model as the monitor being switched off.
    onUi([&] { model_->cancelAction()->perform(nullptr); });
    EXPECT_EQ(sent_->cancelled, (std::vector<int32_t>{36, 20, 34}));
    EXPECT_EQ(model_->count(), 0u);
    EXPECT_TRUE(model_->feedDogMonitorSwitchedOff());
    // Item 34 is settled as fulfilled.
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemFulfilled(34));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::needsUserConfirmation(34));
    onUi([&] {
        const MSBI::CMsgSewLoadNewCombination load(MMU::CRcPtr<SDDI::CDeviceCatalogReader>{});
        // The handler is called directly with a message that carries no catalog reader. The first
        // call sends 91=1 and ends the switched-off state; the second finds nothing to restore and
        // sends nothing, so exactly two changes are seen.
        model_->onMsgSewLoadNewCombination(load);
        model_->onMsgSewLoadNewCombination(load);
    });
    EXPECT_EQ(sent_->changes, (std::vector<std::string>{"91=0", "91=1"}));
}

TEST_F(ViolatedConditions, ConfirmReportsOnlyTheItemsAskingForItAndKeepsTheList) {
    // Published with the wish for a confirmation, while 19 has none. One such item in the list is
    // enough to turn the confirmation model to 1.
    publish(23, false, true);
    publish(19, false, false);
    violate(19);
    violate(23);
    EXPECT_EQ(model_->needsConfirmationModel()->value(), 1);
    EXPECT_TRUE(model_->needsConfirmationModel()->isEnabled());
    onUi([&] { model_->confirmAction()->perform(nullptr); });
    EXPECT_EQ(sent_->confirmed, std::vector<int32_t>{23});
    // Unlike cancel, confirming leaves both rows in place; they go when their items are published
    // as fulfilled.
    EXPECT_EQ(listed(), (std::vector<int32_t>{19, 23}));
}

// The handler turns a report with 19 into item 34 and one with 20 into item 36, listed in the
// order of arrival. No state is published by the test, so the last check shows that the handler
// itself marks 34 as not fulfilled.
TEST_F(ViolatedConditions, AThreadBreakListsTheUpperThread) {
    onUi([&] {
        MSBI::CMsgException breakReport(1, 19, "break");
        model_->onMsgException(breakReport);
        MSBI::CMsgException runOut(1, 20, "run out");
        model_->onMsgException(runOut);
    });
    EXPECT_EQ(listed(), (std::vector<int32_t>{34, 36}));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemFulfilled(34));
}

TEST_F(MachineStateModels, MaintenanceRemindsOfTheDueCounterAndResetsIt) {
    CUIModelMaintenance* model = nullptr;
    onUi([&] {
        model = new CUIModelMaintenance();
        ASSERT_TRUE(model->create());
    });
    // Hands the counter straight to the model's handler on the UI thread, without a message in
    // between, so the reminder can be read as soon as the call returns.
    auto announce = [&](int32_t id, int32_t value) {
        onUi([&] {
            model->onParameterAnnounced(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
    };
    struct Step {
        int32_t id;
        int32_t value;
        int32_t reminder;
    };
    // Maintenance overrides lubrication; a counter of 0 ends only its own reminder.
    const Step steps[] = {{254, 3, 1}, {252, 0, 1}, {252, 5, 2}, {254, 0, 0}, {254, 2, 1}, {252, 0, 1}};
    for (const Step& step : steps) {
        announce(step.id, step.value);
        EXPECT_EQ(model->reminder(), step.reminder) << step.id << "=" << step.value;
    }
    onUi([&] { model->confirmAction()->perform(nullptr); });
    // The reminder stands at 1, so confirming resets counter 254 and leaves 252 alone.
    EXPECT_EQ(sent_->changes, std::vector<std::string>{"254=0"});
    onUi([&] {
        // While disabled the model ignores counters: 252=7 would otherwise raise the reminder to
        // 2, as 252=5 did in the table.
        model->setEnabled(false);
        model->onParameterAnnounced(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(252, new PARI::CVariant(int32_t{7}))));
        EXPECT_EQ(model->reminder(), 1);
        model->terminate();
    });
}

}  // namespace uicutil_tests
