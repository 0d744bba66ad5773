/*
 * Drives the audio output device on a UI thread and judges it by the sound numbers in the start
 * messages it sends. The fixture puts beep settings straight into the device's parameter set,
 * plays through the static functions and reads what a receiver collected. Tests of feedback and
 * previews need only a created device; the repeating test sound needs a started one, and teardown
 * differs between the two. A last test calls the static functions with no device at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aodi/cmsgaodstartplayingwavefile.h"
#include "asli/cmsgaslfabricmovedtoofast.h"
#include "msb/cmsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/uibus.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uif/cuifpanel.h"

namespace uicutil_tests {

using UICUtil::CUIAudioOutputDevice;

// Every message must ask for a single playing, so a sound heard repeatedly was sent repeatedly by
// the device.
struct Sounds : AODI::CMsgAODStartPlayingWaveFile::Receiver {
    std::vector<int32_t> played;
    void onMsgAODStartPlayingWaveFile(const AODI::CMsgAODStartPlayingWaveFile& m) override {
        EXPECT_EQ(m.getRepeat(), 1u);
        played.push_back(m.getSoundEnum());
    }
};

// The device on the UI thread with its beep settings in the packer's set.
class AudioOutputDevice : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        onUi([this] {
            sounds_ = new Sounds();
            device_ = new CUIAudioOutputDevice(nullptr);
            ASSERT_TRUE(device_->create());
        });
    }
    // A started device is taken down in steps and not deleted here; one that was only created is
    // deleted directly. The receiver goes last, after the device that sends to it.
    void TearDown() override {
        if (started_) {
            testsupport::UiRootToken root;
            device_->deinitialize(root.take());
            threads_.drain();
            device_->terminate();  // the framework ends it
            threads_.drain();
        } else {
            onUi([this] { delete device_; });
        }
        onUi([this] { delete sounds_; });
        UiBusFixture::TearDown();
    }
    void set(int32_t id, PARI::CVariant* value) {
        onUi([&] { device_->beepTypes().getParameterSet().addParameterObject(new PARI::CParameter(id, value)); });
    }
    // Plays on the UI thread and answers what went out.
    std::vector<int32_t> play(testsupport::FunctionRef fn) {
        onUi([this] { sounds_->played.clear(); });
        onUi(fn);
        return sounds_->played;
    }
    // The drains let each step finish on the UI thread before the next begins. The flag is set
    // last and selects the matching way down in TearDown.
    void startDevice() {
        ASSERT_TRUE(device_->attachThread(ui_));
        testsupport::UiRootToken root;
        device_->initialize(root.take());
        threads_.drain();
        device_->start();
        threads_.drain();
        started_ = true;
    }

    Sounds* sounds_ = nullptr;
    CUIAudioOutputDevice* device_ = nullptr;
    bool started_ = false;
};

using V = std::vector<int32_t>;

// Kind 0 reads parameter 86 and kind 1 parameter 85, hence sounds 3 and 7. Parameter 84, the
// master switch, is absent at first, which counts as on.
TEST_F(AudioOutputDevice, FeedbackKindsPlayTheirParametersSoundsWhileTheMasterSwitchIsOn) {
    set(86, new PARI::CVariant(int32_t{3}));
    set(85, new PARI::CVariant(int32_t{7}));
    set(101, new PARI::CVariant(int32_t{1}));
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playFeedback(0); }), V{3});
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playFeedback(1); }), V{7});
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playFeedback(10); }), V{});
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playFeedback(2); }), V{});  // no parameter
    // The stitch regulator's warning is sound 12 whatever the setting's number.
    EXPECT_EQ(play([this] { device_->onMsgASLFabricMovedTooFast(ASLI::CMsgASLFabricMovedTooFast()); }), V{12});
    // A pressed widget plays the kind of its value.
    EXPECT_EQ(play([] {
                  UIF::CUIFPanel widget(0, 0, 10, 10, 0, 0);
                  widget.setIntValue(1);
                  CUIAudioOutputDevice::CKeyStrokeAction action(CUIAudioOutputDevice::getInstance());
                  action.perform(&widget);
                  widget.setIntValue(12);
                  action.perform(&widget);
              }),
              V{7});

    set(84, new PARI::CVariant(false));
    EXPECT_FALSE(CUIAudioOutputDevice::isAudioOn());
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playFeedback(0); }), V{});
    // Sound 9 ignores the master switch; numbers outside 1-12 play nothing.
    EXPECT_EQ(play([] {
                  for (uint32_t sound : {0u, 3u, 9u, 13u}) CUIAudioOutputDevice::playSound(sound);
              }),
              V{9});
}

// The preview plays the requested 5, not the stored 1, and the request comes back as the same
// object. Changing the master switch, 84, previews nothing.
TEST_F(AudioOutputDevice, AChangedBeepSettingIsPreviewedAndAppliedAsRequested) {
    set(93, new PARI::CVariant(int32_t{1}));
    const MMU::CRcPtrConst<PARI::CParameter> request(new PARI::CParameter(93, new PARI::CVariant(int32_t{5})));
    MMU::CRcPtrConst<PARI::CParameter> applied;
    EXPECT_EQ(play([&] { applied = device_->filterChange(request); }), V{5});
    EXPECT_EQ(applied.get(), request.get());
    const MMU::CRcPtrConst<PARI::CParameter> master(new PARI::CParameter(84, new PARI::CVariant(true)));
    EXPECT_EQ(play([&] { device_->filterChange(master); }), V{});
}

// Starting sends nothing at once; the first sound comes after a full interval. Two intervals give
// two sounds, where a second timer would have given four. After the stop, another 400 ms leave the
// list unchanged.
TEST_F(AudioOutputDevice, TheTestSoundRepeatsEvery200MsUntilStopped) {
    startDevice();
    EXPECT_EQ(play([] { CUIAudioOutputDevice::playSound(10); }), V{});
    onUi([] { CUIAudioOutputDevice::playSound(10); });  // a second start changes nothing
    threads_.advance(20);                               // 200 ms
    threads_.advance(20);
    threads_.drain();
    // An empty call that returns once the UI thread has run it, after the timer's work, so the
    // list is complete when read.
    onUi([] {});
    EXPECT_EQ(sounds_->played, (V{1, 1}));
    onUi([] { CUIAudioOutputDevice::playSound(11); });
    threads_.advance(40);
    threads_.drain();
    EXPECT_EQ(sounds_->played, (V{1, 1}));
    EXPECT_FALSE(device_->isTestSoundPlaying());
}

// Code may use the static functions before a device exists: they return without effect. The action
// creator answers null, which its callers have to expect.
TEST(AudioWithoutDevice, PlaysNothingAndCountsAsOn) {
    EXPECT_EQ(CUIAudioOutputDevice::getInstance(), nullptr);
    EXPECT_TRUE(CUIAudioOutputDevice::isAudioOn());
    EXPECT_EQ(CUIAudioOutputDevice::createPlaySoundAction(3), nullptr);
    CUIAudioOutputDevice::playSound(3);
    CUIAudioOutputDevice::playFeedback(0);
}

}  // namespace uicutil_tests
