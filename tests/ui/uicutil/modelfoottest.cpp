// The presser-foot model: the list of feet built from the possible names, its digit filter, the
// switch for suitable feet and the embroidery-only foot, the selection requests, and the machine's
// and the recommended foot with their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uici/cuiparameters.h"
#include "uicutil/cuimodelfoot.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

namespace {

using Foot = UICUtil::CUIModelFoot;
using Names = std::vector<std::string>;

// The change requests the model sends, as the parameters' owner receives them.
class FootRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    FootRequests() { subscribeAll(true); }
    // Records each request as "id=value", read from the parameter's TEMP value. Text is kept as it
    // is and any other value is read as a long, so a request for foot 4 reads "350=4".
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        MMU::CRcPtrConst<PARI::CParameter> p = message.getParameter();
        const PARI::CVariant* v = p->getValue(PARI::CParameter::TEMP, true);
        const std::string text = v->isString() ? v->asString() : std::to_string(v->asLong());
        seen.push_back(std::to_string(p->getId()) + "=" + text);
    }
    std::vector<std::string> seen;
};

// Pictures that exist by name only.
class Pictures : public UIF::IUIFBitmapStreamFactory {
public:
    // Only exists() answers from the given names. Everything that would open a picture returns
    // null, so the tests can compare which name was picked but never load an image.
    explicit Pictures(std::set<std::string> names) : names_(std::move(names)) {}
    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char*, size_t&) override { return nullptr; }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char*) override { return nullptr; }
    bool exists(const char* name) override { return names_.count(name) != 0; }
    void selectLanguage(const char*) override {}

private:
    std::set<std::string> names_;
};

// Holds the shared foot model together with the parameters it reads and a recorder for its
// requests. All three are created and destroyed on the UI thread, and tests feed the model by
// publishing parameter and mode messages there, then look at its list.
class FootModelTest : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // The last run mode is kept in static state that outlives a model. Without the reset, a
        // mode sent by an earlier test could decide whether the embroidery foot is listed here.
        Foot::resetLastRunMode();
        ui_ = threads_.thread("WinThread", 21);
        onUi([this] {
            requests_ = std::make_unique<FootRequests>();
            parameters_ = std::make_unique<UICI::CUIParameters>();
            // The model is shared and counted, so the reference taken here is what keeps it alive
            // until TearDown gives it back.
            model_ = Foot::getFootModel(parameters_.get());
            model_->retain();
        });
    }
    void TearDown() override {
        // The model goes first because it was handed a plain pointer to the parameters, which must
        // outlive it.
        onUi([this] {
            model_->release();
            parameters_.reset();
            requests_.reset();
        });
        // The picture test installs a factory that is a local of its body. Clearing the global
        // pointer keeps later tests from using an object that is gone.
        UIF::setBitmapStreamFactory(nullptr);
    }
    // Sends a parameter-changed message from the UI thread, the way the model learns of names,
    // recommendation and current foot. The id is narrowed to 16 bits, so it must fit.
    void publish(int32_t id, PARI::CVariant* value) {
        onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
    }
    void publishText(int32_t id, const char* text) { publish(id, new PARI::CVariant(text)); }
    void runMode(int32_t mode) {
        onUi([mode] {
            MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes;
            modes.send(mode, 0);
        });
    }
    // Gives the names in row order, so comparisons check the sorting as well as the filtering.
    Names listed() {
        Names names;
        for (auto* item : model_->footItems()) names.push_back(item->name());
        return names;
    }
    // Goes through the model's own text model, so the list is narrowed by the same path as keypad
    // input.
    void type(const char* digit) {
        onUi([&] { model_->textModel()->addText(digit); });
    }

    Foot* model_ = nullptr;
    std::unique_ptr<FootRequests> requests_;
    std::unique_ptr<UICI::CUIParameters> parameters_;
};

}  // namespace

// The leading number decides first, which puts "2" before "10" although the bytes say otherwise.
// With equal numbers the bytes decide, so "3" comes before "3A". Equal names must give false, as a
// sort needs a strict order.
TEST(FootNames, SortNumbersFirstThenBytes) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"2", "10", true}, {"10", "2", false}, {"Zigzag", "1", true},  // no number counts as 0
        {"3", "3A", true}, {"3A", "3B", true}, {"3A", "3A", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.less, Foot::compareFootNames(c.a, c.b)) << c.a << " " << c.b;
}

TEST_F(FootModelTest, PossibleNamesAreListedSortedOnceAndWithoutBlanks) {
    // With no names published, both the maximum and the value are -1, and row 0 has no entry.
    EXPECT_EQ(-1, model_->maximum());
    EXPECT_EQ(-1, model_->value());
    EXPECT_EQ(nullptr, model_->modelForValue(0));
    // The second "2" is dropped. "Zigzag" has no number and sorts as 0, so it leads the list.
    publish(Foot::kPossibleNames, new PARI::CVariant(std::vector<std::string>{"10", "2", "3A", "2", "Zigzag"}));
    EXPECT_EQ((Names{"Zigzag", "2", "3A", "10"}), listed());
    // The names may also come as one text, split at the commas and trimmed: " 20C " becomes "20C".
    // The new list replaces the old one entirely.
    publishText(Foot::kPossibleNames, " 20C , 1A,5 ");
    EXPECT_EQ((Names{"1A", "5", "20C"}), listed());
    publish(Foot::kPossibleNames, new PARI::CVariant(int32_t{4}));  // another type: no names
    EXPECT_TRUE(listed().empty());
}

TEST_F(FootModelTest, TheDigitFilterKeepsNamesBeginningWithTheTypedNumber) {
    publish(Foot::kPossibleNames, new PARI::CVariant(std::vector<std::string>{"1A", "12", "12N", "2", "5", "120"}));
    // "2" and "5" drop out. The rest stay in sorted order, so "120" follows "12N" although it was
    // published last.
    type("1");
    EXPECT_EQ((Names{"1A", "12", "12N", "120"}), listed());
    // The digits add up to "12", which "1A" no longer matches. "120" stays because the typed
    // number only has to begin the name.
    type("2");
    EXPECT_EQ((Names{"12", "12N", "120"}), listed());
    onUi([this] { model_->textModel()->backSpace(); });
    EXPECT_EQ((Names{"1A", "12", "12N", "120"}), listed());
    onUi([this] { model_->textModel()->clear(); });
    EXPECT_EQ(6u, listed().size());
    // A leading zero does not count: typing "0" and then "5" filters by "5". A filter of "05"
    // would match none of these names.
    type("0");
    type("5");
    EXPECT_EQ("5", model_->filterText());
    EXPECT_EQ((Names{"5"}), listed());
}

TEST_F(FootModelTest, TheSwitchKeepsSuitableFeetAndTheEmbroideryFootNeedsItsMode) {
    publish(Foot::kPossibleNames,
            new PARI::CVariant(std::vector<std::string>{"1A", "3A", "3AN", "4", "5", Foot::kEmbroideryFoot}));
    // The embroidery foot is among the possible names but stays hidden until run mode 1 is
    // announced, and mode 0 hides it again.
    EXPECT_EQ((Names{"1A", "3A", "3AN", "4", "5"}), listed());
    runMode(1);
    EXPECT_EQ((Names{"1A", "3A", "3AN", "4", "5", Foot::kEmbroideryFoot}), listed());
    runMode(0);
    EXPECT_EQ(5u, listed().size());

    onUi([this] { model_->smileyFilterModel()->setValue(1); });
    EXPECT_EQ(5u, listed().size());  // no recommendation: every foot suits
    // A recommended "3A" also admits its variant with an added "N", so two of the five feet
    // remain.
    publishText(Foot::kRecommendation, "3A");
    EXPECT_EQ((Names{"3A", "3AN"}), listed());
    // The alternatives are split at commas and trimmed, so " 4 " counts as "4". They extend the
    // recommended feet rather than replace them.
    publishText(Foot::kAlternatives, " 4 ,1A");
    EXPECT_EQ((Names{"1A", "3A", "3AN", "4"}), listed());
    // With its leading blank the recommendation matches neither "3A" nor "3AN", so only the two
    // alternatives are left.
    publishText(Foot::kRecommendation, " 3A");  // the recommendation is compared as it is
    EXPECT_EQ((Names{"1A", "4"}), listed());
}

TEST_F(FootModelTest, ChoosingARowAsksForThatFootOrForRecognitionAgain) {
    publish(Foot::kPossibleNames, new PARI::CVariant(std::vector<std::string>{"1A", "3A", "4"}));
    // The rows are 1A, 3A and 4, counted from 0, so the current foot "3A" gives the value 1.
    publishText(Foot::kFootName, "3A");
    EXPECT_EQ(1, model_->value());
    EXPECT_TRUE(model_->isActive());
    // Row 1 is already the current foot, so choosing it sends "369=0" to have the foot recognised
    // again. Row 2 is a different foot and sends "350=4".
    onUi([this] { model_->setValue(1); });
    onUi([this] { model_->setValue(2); });
    onUi([this] { model_->setValue(2.5f); });  // above the maximum: nothing sent
    onUi([this] { model_->setValue(3); });     // outside: nothing sent
    EXPECT_EQ((std::vector<std::string>{"369=0", "350=4"}), requests_->seen);

    // A recommended foot listed only with an "N" is asked for with it.
    publish(Foot::kPossibleNames, new PARI::CVariant(std::vector<std::string>{"1A", "5N"}));
    publishText(Foot::kRecommendation, "5");
    // Drops the requests of the row choices above, so that the next comparison sees only what the
    // action sends.
    requests_->seen.clear();
    onUi([this] {
        // The action is built from the parameters alone. It finds "5" missing from the possible
        // names and "5N" present, and asks for the latter.
        Foot::CActionSelectRecommendedFoot action(parameters_.get());
        action.perform(nullptr);
    });
    EXPECT_EQ((std::vector<std::string>{"350=5N"}), requests_->seen);

    // An unsuitable current foot: the model is selected and its entry's value is 0.
    publishText(Foot::kFootName, "1A");
    // "1A" is current while "5" is recommended, so the foot does not suit. The entry values tell
    // the cases apart: 0 for this unsuitable current foot, 1 for the suitable "5N" while it is not
    // current, and 2 once it is.
    EXPECT_TRUE(model_->isSelected());
    EXPECT_EQ(0, model_->footItems()[0]->value());
    EXPECT_EQ(1, model_->footItems()[1]->value());
    publishText(Foot::kFootName, "5N");
    EXPECT_EQ(2, model_->footItems()[1]->value());
    EXPECT_FALSE(model_->isSelected());

    // A pattern without a foot of its own recommends the empty name: nothing is asked for.
    publishText(Foot::kRecommendation, "");
    requests_->seen.clear();
    onUi([this] {
        Foot::CActionSelectRecommendedFoot action(parameters_.get());
        action.perform(nullptr);
    });
    // The streamed text is evaluated only when the expectation fails. The list then has an entry,
    // so front() is never called on an empty one.
    EXPECT_TRUE(requests_->seen.empty()) << requests_->seen.front();
}

TEST_F(FootModelTest, AFamilyShowsTheRecommendationOrTheDefaultFoot) {
    Foot::CModelRealFoot* real = nullptr;
    Foot::CModelRecommendedFoot* recommended = nullptr;
    onUi([&] {
        real = model_->realFootModel();
        recommended = model_->recommendedFootModel();
    });
    // Before any foot name is published, the default foot stands in.
    onUi([&] { EXPECT_EQ(Foot::kDefaultFoot, real->realFootName()); });
    // A family name does not say which foot is mounted, so the recommended "Zigzag" is shown in
    // its place. None of the three models counts as active, because no exact foot is known.
    publishText(Foot::kFootName, "FAMILY_ZIGZAG");
    publishText(Foot::kRecommendation, "Zigzag");
    onUi([&] {
        EXPECT_EQ("Zigzag", real->realFootName());
        EXPECT_FALSE(real->isActive());
        EXPECT_FALSE(model_->isActive());
        EXPECT_FALSE(recommended->isActive());
    });
    // An empty recommendation names no foot: the family shows the default foot.
    publishText(Foot::kRecommendation, "");
    onUi([&] { EXPECT_EQ(Foot::kDefaultFoot, real->realFootName()); });
    publishText(Foot::kFootName, "3AN");
    // The current and the recommended foot are now the same, which makes the recommended model
    // active.
    publishText(Foot::kRecommendation, "3AN");
    onUi([&] {
        EXPECT_STREQ("3A", real->textProvider()->text());  // one trailing "N" removed
        EXPECT_TRUE(recommended->isActive());
    });
    // The names read as the foot card's tiles write them.
    publishText(Foot::kFootName, "BlindHem");
    publishText(Foot::kRecommendation, "BlindHem");
    onUi([&] {
        EXPECT_STREQ("Blind hem", real->textProvider()->text());
        EXPECT_STREQ("Blind hem", recommended->textProvider()->text());
    });
}

TEST_F(FootModelTest, PicturesFallBackToTheVariantAndTheDefaultFoot) {
    Pictures pictures({"presser_foot_3A", "presser_foot_big_3A", "presser_foot_Zigzag"});
    UIF::setBitmapStreamFactory(&pictures);
    publish(Foot::kPossibleNames, new PARI::CVariant(std::vector<std::string>{"3AN", "Zigzag", "7"}));
    publishText(Foot::kFootName, "7");
    onUi([&] {
        // A null provider or one of another type gives "none", because the cast yields null for
        // both.
        auto name = [](UIF::IUIFBitmapProvider* p) {
            auto* loadable = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(p);
            return loadable ? std::string(loadable->name()) : std::string("none");
        };
        const auto& items = model_->footItems();
        // Ends the lambda if the count is wrong, so that the indexing below stays within the list.
        ASSERT_EQ(3u, items.size());  // Zigzag, 3AN, 7
        EXPECT_EQ("presser_foot_Zigzag", name(items[0]->bitmap()));
        EXPECT_EQ("presser_foot_3A", name(items[1]->bitmap()));  // "3AN" without its "N"
        // The help id keeps the full name even though the picture was found under the shorter one.
        EXPECT_STREQ("presser_foot_3AN", items[1]->helpId());
        EXPECT_EQ("none", name(items[2]->bitmap()));
        EXPECT_STREQ("7", items[2]->textProvider()->text());  // no picture: the name
        // The capture must exist before bitmap() is called, since that call writes the trace. No
        // big picture exists for foot 7, so the default foot's is used and the missing name is
        // reported.
        testsupport::TraceCapture trace;
        EXPECT_EQ("presser_foot_big_3A", name(model_->realFootModel()->bitmap()));
        EXPECT_TRUE(trace.contains("Foot 'presser_foot_big_7' not found!"));
    });
}

TEST_F(FootModelTest, TheLastReleaseEndsTheSharedModel) {
    onUi([this] {
        model_->smileyFilterModel()->setValue(1);
        // This gives back the only reference, taken in SetUp, and so ends the model with its
        // switch still on. The next getFootModel() builds a fresh one with the switch at 0.
        model_->release();
        model_ = Foot::getFootModel(parameters_.get());
        // Balances the release in TearDown, which runs on whatever model_ points to by then.
        model_->retain();
        EXPECT_EQ(0, model_->smileyFilterModel()->value());
        EXPECT_TRUE(model_->filterText().empty());
    });
}

}  // namespace uicutil_tests
