#pragma once
// The one place where the UI decides which sound to play: key clicks of pressed
// widgets and machine keys, the stitch regulator's warning, the preview of a
// changed beep setting and the repeating test sound. Every sound goes out as a
// CMsgAODStartPlayingWaveFile with a sound number 1-12; the numbers per event
// are the parameters of the group "UIIBeepTypes", "TQX_AUDIO_OUTPUT_IS_ON" the
// master switch.
#include <cstdint>

#include "aodi/cmsgaodstartplayingwavefile.h"
#include "asli/cmsgaslfabricmovedtoofast.h"
#include "framework/omtimeouthandle.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/paramids.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "vfm/iaudiofeedback.h"

namespace VFM {
class CKeyCodeHandler;
}

namespace UICUtil {

class CUIAudioOutputDevice : public UICI::IUIReactiveAndMsgHandler,
                             public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB,
                             public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver,
                             public AODI::CMsgAODStartPlayingWaveFile::Sender {
public:
    static constexpr int32_t kMasterSwitch = PARI::TQX_AUDIO_OUTPUT_IS_ON;
    static constexpr int32_t kFabricMovedTooFast = 101;
    static constexpr int32_t kTestSoundMs = 200;
    static constexpr int32_t kWarningSound = 12;
    enum : uint32_t { kAlwaysSound = 9, kTestSoundOn = 10, kTestSoundOff = 11 };

    // Plays the feedback of a pressed widget's value (0 without a widget).
    class CKeyStrokeAction : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CKeyStrokeAction(CUIAudioOutputDevice* device);
        void perform(peg::PegThing* source) override;
        void performWithValue(float value) override;
    };

    class CActionPlaySound : public UICI::IUIAction {
    public:
        CActionPlaySound(CUIAudioOutputDevice* device, uint32_t sound);
        void performWithValue(float value) override;
        uint32_t sound() const { return sound_; }

    private:
        uint32_t sound_;
    };

    // The key-code handler's feedback: a key press clicks like a widget.
    class CVFMAudioFeedBack : public VFM::IAudioFeedback {
    public:
        explicit CVFMAudioFeedBack(CUIAudioOutputDevice* device);
        void playFeedback(bool pressed) override;
    };

    // A second device is fatal.
    explicit CUIAudioOutputDevice(OMThread* thread);
    ~CUIAudioOutputDevice() override;

    const char* getName() override { return "CUIAudioOutputDevice"; }

    bool create() override;
    bool attachThread(OMThread* thread) override;

    MMU::CRcPtrConst<PARI::CParameter> filterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;
    void onMsgASLFabricMovedTooFast(const ASLI::CMsgASLFabricMovedTooFast& message) override;

    PARI::CPublicParamSetPacker& beepTypes() const { return *packer_; }
    bool isTestSoundPlaying() const { return testSound_.isPending(); }

    static CUIAudioOutputDevice* getInstance();
    // A new action (count 0), or none without a device.
    static CActionPlaySound* createPlaySoundAction(uint32_t sound);
    // True without a device or without a readable master switch.
    static bool isAudioOn();
    // Kind 0-9: the sound of the kind's parameter.
    static void playFeedback(uint32_t kind);
    static void playSound(uint32_t sound);

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    using OMReactive::send;
    void send(int32_t sound);

    VFM::CKeyCodeHandler* keyCodeHandler_ = nullptr;
    CKeyStrokeAction* keyStroke_ = nullptr;
    PARI::CPublicParamSetPacker* packer_ = nullptr;
    CVFMAudioFeedBack* feedback_ = nullptr;
    OMTimeoutHandle testSound_{this};
};

}  // namespace UICUtil
