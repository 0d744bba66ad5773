#pragma once
// The emulator's window around the machine's screen: a 1124 x 735 frame whose controls stand for
// the machine's keys, knobs, LEDs, foot control, attachments, bobbin winder, feed dog, embroidery
// module and sewing surface, made in the order and at the places of the frame's table
// (data/ui/frame-controls.csv). It is the UI host's window manager: the machine's screens go into
// its screen panel.
#include <array>
#include <cstdint>

#include "ccvi/cmsgccvconditionitemviolated.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "uicsim/cuisimwin.h"
#include "uicsimkelto2/csimpictures.h"

namespace UIF {
class CUIFActionButton;
class CUIFCardDeck;
class CUIFPanel;
class CUIFValueButton;
class CUIFValueModel;
}  // namespace UIF

namespace UICSim {
class CUISimPresserFootLifter;
}

namespace FrameControls {
struct Control;
}

namespace UICSimKelto2 {

class CUIWinSimulation : public UICSim::CUISimWin,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                         public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr int32_t kWidth = 1124;
    static constexpr int32_t kHeight = 735;

    explicit CUIWinSimulation(UICSim::CUISimulation* simulation);

    void close() override {}
    // Makes this window the UI host's window manager.
    virtual bool registerWindowManager();

    const char* getTitle() override { return nullptr; }
    void screenSize(int32_t& width, int32_t& height) override;
    // The screen panel once built, else the presentation manager.
    peg::PegThing* rootWindow() override;
    peg::PegThing* applicationWindow() override { return nullptr; }
    void buildWindow() override;

    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override;

    UIF::CUIFPanel* screenPanel() const { return screenPanel_; }
    UIF::CUIFPanel* rootPanel() const { return rootPanel_; }

private:
    // What the controls made so far leave to the later ones: the root they go in, the foot lifter
    // the foot switches share, the card deck and the buttons that choose its cards.
    struct Building {
        UIF::CUIFPanel* root = nullptr;
        UICSim::CUISimPresserFootLifter* lifter = nullptr;
        UIF::CUIFCardDeck* deck = nullptr;
        std::array<UIF::CUIFValueButton*, 2> cardButtons = {};
    };
    // The root with the background, then one builder a kind of the frame's table.
    UIF::CUIFPanel* buildRoot();
    void buildControl(Building& b, const FrameControls::Control& c);
    void buildFootControl(Building& b, const FrameControls::Control& c);
    void buildPresserFootLight(Building& b, const FrameControls::Control& c);
    void buildKey(Building& b, const FrameControls::Control& c);
    void buildSideKey(Building& b, const FrameControls::Control& c);
    void buildScreen(Building& b, const FrameControls::Control& c);
    void buildStartStopSmallBar(Building& b, const FrameControls::Control& c);
    void buildStartStopStep(Building& b, const FrameControls::Control& c);
    void buildPresserFootSwitch(Building& b, const FrameControls::Control& c);
    void buildCardDeck(Building& b, const FrameControls::Control& c);
    void buildHelpCard(UIF::CUIFCardDeck* deck);
    void buildEmbroideryCard(UIF::CUIFCardDeck* deck);
    void buildCardButton(Building& b, const FrameControls::Control& c);
    void buildSwitch(Building& b, const FrameControls::Control& c);
    void buildSaveButton(Building& b, const FrameControls::Control& c);
    void buildTerminateButton(Building& b, const FrameControls::Control& c);
    void buildFootAndNeedle(Building& b, const FrameControls::Control& c);
    void buildStartStopMarker(Building& b, const FrameControls::Control& c);
    void buildStartStopBar(Building& b, const FrameControls::Control& c);
    void buildSewingSurface(Building& b, const FrameControls::Control& c);

    // The parts the groups are made of.
    UIF::CUIFValueModel* item(const char* name);
    // A button at the control's place that switches its item between 0 and 1, off at first.
    UIF::CUIFValueButton* onOff(const FrameControls::Control& c);
    // A switch: its picture shows while it is on.
    void toggle(UIF::CUIFValueButton* button, CSimPictures::EPicture on);
    // A key pressed and let go by the pointer, in root.
    UIF::CUIFActionButton* key(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t code,
                               const char* helpId = nullptr);
    void buildKnob(Building& b, const FrameControls::Control& c);
    // One half of a knob: each click (repeated while held) turns encoder by delta; its picture lies
    // pictureShift rows below the middle of its place.
    void knob(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t encoder, int32_t delta,
              int32_t pictureShift);
    // A key's LED, lit with its picture.
    void led(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t id, CSimPictures::EPicture lit);

    CSimPictures pictures_;
    UIF::CUIFPanel* screenPanel_ = nullptr;
    UIF::CUIFPanel* applicationPanel_ = nullptr;
    UIF::CUIFPanel* rootPanel_ = nullptr;
};

}  // namespace UICSimKelto2
