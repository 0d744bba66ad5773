// Run mode, sub-mode, registered subsystems, the punch tool and key states as
// models that widgets follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kici/cmsgkickeystatechanged.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "uicutiltestsupport.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparameters.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuimodelispunchtoolactive.h"
#include "uicutil/cuimodelissubsystemregistered.h"
#include "uicutil/cuimodelkeystate.h"
#include "uicutil/cuimodelsymrunmode.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uif/cuifmodelcb.h"
#include "vfm/ckeycodemap.h"

namespace uicutil_tests {

using UICUtil::CUIModelKeyState;

namespace {

void announceName(int32_t id, const char* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(id), value ? new PARI::CVariant(value) : nullptr)));
}

// A key-code map of one function (900) on keys 77 and 78, and one (901) without keys.
void installKeyMap() {
    VFM::CKeyCodeMap::destroyInstance();
    VFM::CKeyCodeMap* map = VFM::CKeyCodeMap::getInstance();
    std::string text = "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>";
    for (auto [function, keys] : {std::pair{900, "<e>77</e><e>78</e>"}, {901, ""}}) {
        text += std::string(
                    "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>1"
                    "</ActivationOnPressed><KeyCode>") +
                keys + "</KeyCode><VirtualFunctionCode>" + std::to_string(function) +
                "</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
    }
    text += "</Entries></VFM::CKeyCodeMap></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
}

class StateModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }
    void TearDown() override { VFM::CKeyCodeMap::destroyInstance(); }
};

}  // namespace

TEST(ModeModels, SettersNotifyOnlyOnAChangeAndSubModesAboveIdleAreActive) {
    auto* run = new UICUtil::CUIModelSYMRunMode();
    auto* sub = new UICUtil::CUIModelSYMSubMode();
    UICI::CUIThingContainer things;
    things.add(run);
    things.add(sub);
    ASSERT_TRUE(things.create());
    Notifications runs;
    Notifications subs;
    run->addObserver(&runs);
    sub->addObserver(&subs);
    run->setRunMode(6);
    run->setRunMode(6);
    sub->setSubMode(5);
    sub->setSubMode(5);
    EXPECT_EQ(run->value(), 6.0f);
    EXPECT_EQ(runs.count, 1);
    EXPECT_EQ(subs.count, 1);
    for (auto [mode, active] : {std::pair{0, false}, {1, false}, {2, true}, {-1, true}}) {
        sub->setSubMode(mode);
        EXPECT_EQ(sub->isActive(), active) << mode;
    }
    run->removeObserver(&runs);
    sub->removeObserver(&subs);
    things.terminate();  // both released and deleted
}

TEST(SubSystemModel, AnswersWhatTheSystemManagerSaidAtCreation) {
    class System : public testsupport::NullSystemMGR {
    public:
        bool isSubSystemRegistered(const std::string& name) override { return name == "WFC"; }
    } system;
    for (auto [name, registered] : {std::pair{"WFC", true}, {"UFY", false}}) {
        auto* model = new UICUtil::CUIModelIsSubSystemRegistered(name);
        model->retain();
        EXPECT_EQ(model->isEnabled(), registered) << name;
        EXPECT_EQ(model->isVisible(), registered) << name;
        model->release();
    }
}

TEST_F(StateModels, PunchToolByStitchPlateFirstThenNeedle) {
    using UICUtil::CUIModelIsPunchToolActive;
    struct Row {
        const char* plate;
        const char* needle;
        bool active;
    };
    const std::vector<Row> rows{{"PUNCH", "80", true},
                                {"PUNCH", nullptr, true},
                                {"punch", "80", false},
                                {"A", "PUNCH", true},
                                {nullptr, nullptr, false}};
    UICI::CUIParameters* cache = nullptr;
    UICUtil::CUIModelIsPunchToolActive* model = nullptr;
    Notifications changes;
    onUi([&] {
        cache = new UICI::CUIParameters;
        model = UICUtil::getIsPunchToolActiveModel(cache);
        model->retain();
        EXPECT_EQ(model, UICUtil::getIsPunchToolActiveModel(nullptr));
        model->addObserver(&changes);
    });
    for (const Row& row : rows) {
        onUi([&] {
            announceName(CUIModelIsPunchToolActive::kStitchPlateName, row.plate);
            announceName(CUIModelIsPunchToolActive::kNeedleName, row.needle);
        });
        EXPECT_EQ(model->isActive(), row.active) << (row.plate ? row.plate : "-") << (row.needle ? row.needle : "-");
        EXPECT_EQ(model->value(), row.active ? 1.0f : 0.0f);
    }
    // Every announcement but the second row's plate, which repeats the first's: the cache
    // passes on changes only.
    EXPECT_EQ(changes.count, static_cast<int>(2 * rows.size()) - 1);
    onUi([&] {
        model->removeObserver(&changes);
        model->release();  // the next use makes a new one
        delete cache;
    });
}

TEST_F(StateModels, KeyStateFollowsItsKeyByCodeOrByVirtualFunction) {
    installKeyMap();
    auto* factory = new CUIModelKeyState::CUIModelKeyStateFactory();
    ASSERT_TRUE(factory->attachThread(ui_));
    std::vector<CUIModelKeyState*> models;
    Notifications changes;
    onUi([&] {
        models = {factory->createByKeyCode(600), factory->createByVirtualFunction(900),
                  factory->createByVirtualFunction(901), factory->createByVirtualFunction(999)};
        for (CUIModelKeyState* m : models) {
            m->retain();
            m->addObserver(&changes);
        }
    });
    EXPECT_EQ(models[1]->keyCode(), 77);
    const std::vector<bool> enabled{true, true, false, false};
    for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(models[i]->isEnabled(), enabled[i]) << i;

    const auto press = [&](int32_t key, bool pressed) {
        onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(key, pressed); });
    };
    press(600, true);
    press(77, true);
    press(601, true);
    EXPECT_TRUE(models[0]->isActive());
    EXPECT_TRUE(models[1]->isActive());
    EXPECT_FALSE(models[2]->isActive());
    EXPECT_EQ(changes.count, 2);
    press(600, false);
    EXPECT_FALSE(models[0]->isActive());
    EXPECT_EQ(changes.count, 3);

    onUi([&] {
        for (CUIModelKeyState* m : models) {
            m->removeObserver(&changes);
            m->release();
        }
    });
    factory->terminate();
}

}  // namespace uicutil_tests
