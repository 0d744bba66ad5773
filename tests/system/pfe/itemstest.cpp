// Operating items: announcements only after initialisation, the input item's
// announcement without values, change requests for every input item of an id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pfe/cinputitem.h"
#include "pfe/coutputitem.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "support/threadrunner.h"
#include "symi/imanagercb.h"

namespace pfe_tests {

using namespace pfetest;

namespace {

struct ItemAnnouncement {
    std::string id;
    bool output;
    std::string description;
    double value, factor, rangeMin, rangeMax;
    std::string unit;
    bool operator==(const ItemAnnouncement&) const = default;
};

// Created, subscribed and destroyed on the VIEW thread. The test reads the two logs from its own
// thread after threads_.drain(), so that no announcement is still on its way.
class ItemViewer : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
                   public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver {
public:
    void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& m) override {
        announced.add({m.getItemId(), m.isOutput(), m.getDescription(), m.getValue(), m.getFactor(), m.getRangeMin(),
                       m.getRangeMax(), m.getUnit()});
    }
    void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& m) override { values.add(m.getValue()); }
    msgitest::Log<ItemAnnouncement> announced;
    msgitest::Log<double> values;
};

class ItemPhase : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
    int done = 0;
};

class ItemsTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        MSGI::IMsgChannel::startDelivery();
        // These are the namespace keys of the two inputs. A value left there by an earlier run
        // could replace InitialValue, so both are removed before the namespace is built.
        for (const char* key : {"A_In", "B_In"}) {
            platform::RegistryStore::instance().deleteValue(
                std::string("Software\\Corvane\\Tqx\\PFE\\Expressions\\") + key, "Value");
        }
        viewerThread_ = threads_.thread("VIEW", 25);
        threads_.runOn(viewerThread_, [&] {
            viewer_ = std::make_unique<ItemViewer>();
            viewer_->subscribe("Level");
        });
    }
    void TearDown() override {
        // The viewer goes on the thread that subscribed it, and before the base class takes the
        // network down.
        threads_.runOn(viewerThread_, [&] { viewer_.reset(); });
        NetworkTest::TearDown();
    }
    PFE::CExpression* input(double initial) {
        return expr("FloatingInputItem", {{"ItemId", str("Level")}, {"InitialValue", flt(initial)}});
    }

    OMThread* viewerThread_ = nullptr;
    std::unique_ptr<ItemViewer> viewer_;
};

}  // namespace

TEST_F(ItemsTest, ItemsAnnounceAfterInitialisationAndEveryInputOfTheIdTakesARequest) {
    PFE::CExpression *a = nullptr, *b = nullptr, *shown = nullptr;
    on([&] {
        a = input(3);
        b = input(4);
        // Shows A + B.
        shown = expr("FloatingOutputItem",
                     {{"ItemId", str("Level")},
                      {"Description", str("level")},
                      {"Factor", flt(2)},
                      {"RangeMin", flt(-1)},
                      {"RangeMax", flt(9)},
                      {"Unit", str("mm")}},
                     {{"Value", expr("Addition", {}, {{"SummandA", ref("A_In")}, {"SummandB", ref("B_In")}})}});
    });
    build({{"A_In", a}, {"B_In", b}, {"Out", shown}});
    // No message is sent, but the change counts: A is now 5 and the sum 5 + 4 = 9, which the
    // announcement after initialisation shows.
    on([&] { static_cast<PFE::CInputExpression*>(a)->changeValue(5); });  // not initialised: silent
    threads_.drain();
    EXPECT_TRUE(viewer_->values.values().empty());

    ItemPhase phase;
    // The token reports the end of the phase to phase, which is expected to hear of it exactly
    // once and must outlive the drain.
    on([&] { space_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase))); });
    threads_.drain();
    EXPECT_EQ(phase.done, 1);
    // The output item gives the plain sum 9, not 18, so the factor is sent beside the value and
    // not applied to it. The two inputs announce their id alone, with zeros and empty texts, which
    // makes their entries equal.
    EXPECT_EQ(viewer_->announced.values(), (std::vector<ItemAnnouncement>{{"Level", true, "level", 9, 2, -1, 9, "mm"},
                                                                          {"Level", false, "", 0, 0, 0, 0, ""},
                                                                          {"Level", false, "", 0, 0, 0, 0, ""}}));
    bool taken = false;
    // One request for Level reaches both inputs, A first. The sum goes from 9 to 1.5 + 4 = 5.5 and
    // then to 1.5 + 1.5 = 3, so the viewer also sees the passing state; with B first it would be 5
    // + 1.5 = 6.5.
    threads_.runOn(viewerThread_, [&] {
        PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender sender;
        taken = sender.send("Level", 1.5);
    });
    threads_.drain();
    EXPECT_TRUE(taken);
    EXPECT_DOUBLE_EQ(a->getLastValue(), 1.5);
    EXPECT_DOUBLE_EQ(b->getLastValue(), 1.5);
    // The announcements are unscaled and only of real changes.
    EXPECT_EQ(viewer_->values.values(), (std::vector<double>{5.5, 3.0}));
}

}  // namespace pfe_tests
