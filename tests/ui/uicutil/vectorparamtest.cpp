// Choices from vector parameters: the index of the current choice, choosing by
// change request, the parsing and filtering of the list, and the marks of
// recommended and alternative elements.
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
#include "uicutiltestsupport.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uicutil/cuimodelvectorparamrecommendedalternative.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;
using UICUtil::CUIModelVectorParam;
using UICUtil::CUIModelVectorParamRecommendedAlternative;

namespace {

int32_t catalogueId(const char* name) { return PARI::CParamInfo::getId(name); }

// The change requests of the selection parameters, as value texts.
class ChoiceRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit ChoiceRequests(const std::vector<int32_t>& ids) {
        // Synchronous, so that a request is already in `got` when setValue() returns; the tests
        // compare it within the same step on the UI thread.
        setSynchronous(true);
        for (int32_t i : ids) subscribe(i);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        // The choice is read from the TEMP value of the requested parameter. Numbers become
        // decimal text, so a request for the long 70 is recorded as "70" and compares like a
        // string choice.
        const PARI::CVariant* value = message.getParameter()->getValue(CParameter::TEMP, true);
        got.push_back(value->isLong() ? std::to_string(value->asLong()) : value->asString());
    }
    std::vector<std::string> got;
};

std::vector<std::string> itemTexts(UIF::CUIFValueModel& model) {
    std::vector<std::string> out;
    // The maximum is the last valid index, hence the <=. For an empty list it is -1, the loop does
    // not run and the result is empty.
    for (int i = 0; i <= static_cast<int>(model.maximum()); ++i)
        out.emplace_back(model.modelForValue(static_cast<float>(i))->textProvider()->text());
    return out;
}

class VectorParam : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        // The receiver and the parameter cache are built on the UI thread, where the models use
        // them, and TearDown deletes them on the same thread.
        onUi([&] {
            requests_ = new ChoiceRequests({selection_, needleSize_});
            cache_ = new UICI::CUIParameters;
        });
    }
    void TearDown() override {
        onUi([&] {
            delete cache_;
            delete requests_;
        });
    }
    UICI::CUIParamAdapter* adapter(int32_t id) { return cache_->adapter(id); }

    ChoiceRequests* requests_ = nullptr;
    UICI::CUIParameters* cache_ = nullptr;
    // Carries a model from one onUi step to a later one. The step that creates it retains it, and
    // the last step that uses it releases it.
    CUIModelVectorParam* held_ = nullptr;
    CUIModelVectorParamRecommendedAlternative* held2_ = nullptr;
    const int32_t list_ = catalogueId("TQX_STITCH_PLATE_AVAILABLE_NAMES");
    const int32_t selection_ = catalogueId("TQX_STITCH_PLATE_NAME");
    const int32_t recommendation_ = catalogueId("TQX_STITCH_PLATE_RECOMMENDATION");
    const int32_t alternatives_ = catalogueId("TQX_STITCH_PLATE_ALTERNATIVES");
    const int32_t sizes_ = catalogueId("TQX_NEEDLE_TYPE_SIZES");
    const int32_t needleSize_ = catalogueId("TQX_NEEDLE_TYPE_SIZE_CURRENT");
};

}  // namespace

TEST_F(VectorParam, ChoosingSendsTheElementAndTheValueFollowsOnlyTheAnnouncement) {
    onUi([&] {
        // Announcements are sent in one step and their effect is checked in a later one, so that
        // they can be delivered in between. The tests below keep to this split.
        announce(list_, new CVariant(std::vector<std::string>{"A", "B", "E"}));
        announce(selection_, new CVariant("B"));
    });
    onUi([&] {
        auto* model = new CUIModelVectorParam(adapter(list_), adapter(selection_), nullptr, nullptr, nullptr);
        model->retain();
        Notifications counter;
        model->addObserver(&counter);
        // "B" is element 1 of A, B, E, and the last index is 2.
        EXPECT_EQ(model->value(), 1.0f);
        EXPECT_EQ(model->maximum(), 2.0f);
        EXPECT_EQ(itemTexts(*model), (std::vector<std::string>{"A", "B", "E"}));

        // Choosing sends a request and notifies the observers once, but the value stays at 1 until
        // the new selection is announced. A view therefore goes back to the real choice if nobody
        // grants the request.
        model->setValue(2);
        EXPECT_EQ(requests_->got, std::vector<std::string>{"E"});
        EXPECT_EQ(counter.count, 1);
        EXPECT_EQ(model->value(), 1.0f);
        announce(selection_, new CVariant("E"));
        // The counter is a local of this step, while the model lives on in held_; left registered,
        // it would be notified after its end.
        model->removeObserver(&counter);
        held_ = model;
    });
    onUi([&] {
        EXPECT_EQ(held_->value(), 2.0f);
        requests_->got.clear();
        // The fraction is cut off, so 1.9 chooses element 1, "B". The three calls after it must
        // send nothing, which is why the list of requests holds a single "B" at the end.
        held_->setValue(1.9f);   // element 1
        // Cutting the fraction before checking the range would turn -0.5 into 0 and choose "A", so
        // the range has to be checked on the float itself.
        held_->setValue(-0.5f);  // below the minimum: nothing sent
        held_->setValue(3.0f);
        // Comparisons with NaN are false, so a check for "too small or too large" alone would let
        // it through to the conversion into an index.
        held_->setValue(std::nanf(""));  // a value from the host may be anything
        EXPECT_EQ(held_->modelForValue(std::nanf("")), nullptr);
        EXPECT_EQ(requests_->got, std::vector<std::string>{"B"});

        // A selection that the list does not hold gives -1 in the next step, the same value as for
        // no choice.
        announce(selection_, new CVariant("Z"));  // not in the list
    });
    onUi([&] {
        EXPECT_EQ(held_->value(), -1.0f);
        held_->release();
    });
}

TEST_F(VectorParam, ListsAreSplitTrimmedAndFiltered) {
    struct Row {
        CVariant* list;
        const char* filter;
        std::vector<std::string> items;
    };
    // The filter has a comma on both sides of its names: ",A,E," keeps A and E and drops B. Blanks
    // around an element are trimmed. An empty element between two commas is kept, while a comma at
    // the end adds none, so "A,,B," gives three elements. An empty string is a list of one empty
    // element, and a float is no list at all.
    const std::vector<Row> rows{
        {new CVariant("A, B ,E"), ",A,E,", {"A", "E"}},
        {new CVariant("A,,B,"), nullptr, {"A", "", "B"}},
        {new CVariant(""), nullptr, {""}},
        {new CVariant(std::vector<std::string>{"A", "B"}), ",B,", {"B"}},
        {new CVariant(3.5f), nullptr, {}},
    };
    for (const Row& row : rows) {
        onUi([&] { announce(list_, row.list); });
        onUi([&] {
            auto* model = new CUIModelVectorParam(adapter(list_), adapter(selection_), nullptr, row.filter, nullptr);
            model->retain();
            std::vector<std::string> items;
            // Reads the element parameters themselves instead of the shown texts, so the row
            // checks what would be chosen. The cast relies on the items of this model being
            // CVectorItemModel.
            for (size_t i = 0; i < model->itemCount(); ++i)
                items.push_back(CUIModelVectorParam::valueText(
                    static_cast<CUIModelVectorParam::CVectorItemModel*>(model->modelForValue(static_cast<float>(i)))
                        ->elementParameter()
                        .get()));
            EXPECT_EQ(items, row.items);
            model->release();
        });
    }
}

TEST_F(VectorParam, LongVectorsAreNeverFilteredAndCompareAsNumbers) {
    onUi([&] {
        announce(sizes_, new CVariant(std::vector<int32_t>{70, 80, 90}));
        announce(needleSize_, new CVariant(90));
    });
    onUi([&] {
        // The filter ",70," would leave one element of a string list, but a vector of longs
        // ignores it: all three sizes stay, and 90 is found at index 2.
        auto* model = new CUIModelVectorParam(adapter(sizes_), adapter(needleSize_), nullptr, ",70,", nullptr);
        model->retain();
        EXPECT_EQ(model->maximum(), 2.0f);
        EXPECT_EQ(model->value(), 2.0f);
        EXPECT_EQ(itemTexts(*model), (std::vector<std::string>{"70", "80", "90"}));
        // The request carries the number itself; the receiver turns it into the text "70".
        model->setValue(0);
        EXPECT_EQ(requests_->got, std::vector<std::string>{"70"});
        model->release();
    });
}

TEST_F(VectorParam, WithoutAPublishedListThereIsNothingToChoose) {
    onUi([&] {
        // Neither the list nor the selection has been announced yet, so the model starts without
        // items, with -1 as maximum and value, and a choice of element 0 sends no request.
        auto* model = new CUIModelVectorParam(adapter(list_), adapter(selection_), "Icon_", nullptr, "help_");
        model->retain();
        EXPECT_EQ(model->maximum(), -1.0f);
        EXPECT_EQ(model->value(), -1.0f);
        EXPECT_EQ(model->modelForValue(0), nullptr);
        model->setValue(0);
        EXPECT_TRUE(requests_->got.empty());
        announce(list_, new CVariant("A,B"));  // the first announcement builds the items
        held_ = model;
    });
    onUi([&] {
        EXPECT_EQ(held_->maximum(), 1.0f);
        auto* item = static_cast<CUIModelVectorParam::CVectorItemModel*>(held_->modelForValue(1));
        // The help prefix given to the constructor is put before the element: "help_" and "B" give
        // "help_B". The text provider shows the element without it.
        EXPECT_STREQ(item->text(), "help_B");
        EXPECT_EQ(item->bitmap(), nullptr);  // no bitmap factory: the text shows the element
        EXPECT_STREQ(item->textProvider()->text(), "B");
        held_->release();
    });
}

TEST_F(VectorParam, MarksOfRecommendedAndAlternativeElements) {
    onUi([&] {
        // A is recommended, B and E are alternatives and F is neither, so the four elements cover
        // the marks with E as the current choice.
        announce(list_, new CVariant("A,B,E,F"));
        announce(recommendation_, new CVariant("A"));
        announce(alternatives_, new CVariant("B, E"));
        announce(selection_, new CVariant("E"));
    });
    onUi([&] {
        auto* model =
            new CUIModelVectorParamRecommendedAlternative(adapter(list_), adapter(selection_), adapter(recommendation_),
                                                          adapter(alternatives_), nullptr, nullptr, nullptr);
        model->retain();
        // Packs two facts about an element into one number: 10 if it is active, plus its mark as
        // the value. The marks are below 10, so the two stay apart.
        const auto codes = [&] {
            std::vector<float> out;
            for (int i = 0; i < 4; ++i) out.push_back(model->modelForValue(static_cast<float>(i))->isActive() ? 10 : 0);
            for (int i = 0; i < 4; ++i)
                out[static_cast<size_t>(i)] +=
                    static_cast<UIF::CUIFValueModel*>(model->modelForValue(static_cast<float>(i)))->value();
            return out;
        };
        // A is recommended and not chosen (1), B is an alternative and not chosen (2), E is the
        // chosen alternative (10 + 5), and F is neither marked nor chosen (0).
        EXPECT_EQ(codes(), (std::vector<float>{1, 2, 15, 0}));
        EXPECT_FALSE(model->isSelected());
        EXPECT_EQ(model->modelForValue(-0.5f), nullptr);
        held2_ = model;
        announce(selection_, new CVariant("F"));
    });
    onUi([&] {
        auto* model = held2_;
        // F is now chosen without being recommended or an alternative, which has a mark of its
        // own, 3. The model as a whole turns selected, as a warning that the choice lies outside
        // both sets.
        EXPECT_EQ(static_cast<UIF::CUIFValueModel*>(model->modelForValue(3))->value(), 3.0f);
        EXPECT_TRUE(model->isSelected());
        Notifications item;
        Notifications whole;
        model->modelForValue(0)->addObserver(&item);
        model->addObserver(&whole);
        // Handed straight to the cache instead of being announced, so the change is worked off
        // before the call returns and the counters can be compared in this step. One change
        // notifies the element and the whole model once each.
        cache_->onParameterChanged(
            CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(recommendation_), new CVariant(""))));
        EXPECT_EQ(item.count, 1);
        EXPECT_EQ(whole.count, 1);
        model->modelForValue(0)->removeObserver(&item);
        model->removeObserver(&whole);
        // Empty vectors clear both sets while F stays chosen. With nothing recommended and no
        // alternative there is nothing to deviate from, so the warning must go.
        announce(recommendation_, new CVariant(std::vector<std::string>{}));
        announce(alternatives_, new CVariant(std::vector<std::string>{}));
    });
    onUi([&] {
        EXPECT_TRUE(held2_->recommended().empty());
        EXPECT_FALSE(held2_->isSelected());  // both sets empty: no warning
        held2_->release();
    });
}

}  // namespace uicutil_tests
