#pragma once
// The emulator's window around the machine's screen: a 1124 x 735 frame whose controls stand for
// the machine's keys, knobs, LEDs, foot control, attachments, bobbin winder, feed dog, embroidery
// module and sewing surface. It is the UI host's window manager: the machine's screens go into
// its screen panel at (136, 6).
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
    // The frame's controls, one group a function, made in buildWindow's order (a later one stands
    // in front of an earlier one it overlaps).
    UIF::CUIFPanel* buildRoot();
    void buildFootControl(UIF::CUIFPanel* root);
    void buildPresserFootLight(UIF::CUIFPanel* root);
    void buildScreen(UIF::CUIFPanel* root);
    void buildKeysAndLeds(UIF::CUIFPanel* root);
    void buildStartStopSteps(UIF::CUIFPanel* root);
    void buildPresserFootSwitches(UIF::CUIFPanel* root);
    UIF::CUIFCardDeck* buildCardDeck(UIF::CUIFPanel* root);
    void buildHelpCard(UIF::CUIFCardDeck* deck);
    void buildEmbroideryCard(UIF::CUIFCardDeck* deck);
    std::array<UIF::CUIFValueButton*, 2> buildCardButtons(UIF::CUIFPanel* root);
    void buildSwitches(UIF::CUIFPanel* root);
    void buildSaveButton(UIF::CUIFPanel* root);
    void buildTerminateButton(UIF::CUIFPanel* root);
    void buildFootAndNeedle(UIF::CUIFPanel* root);
    void buildSideKeys(UIF::CUIFPanel* root);
    void buildUpperFeed(UIF::CUIFPanel* root);
    void buildStartStopBar(UIF::CUIFPanel* root);
    void buildSewingSurface(UIF::CUIFPanel* root);

    // The parts the groups are made of.
    UIF::CUIFValueModel* item(const char* name);
    // A switch: its picture shows while it is on.
    void toggle(UIF::CUIFValueButton* button, CSimPictures::EPicture on);
    // A key pressed and let go by the pointer, in root.
    UIF::CUIFActionButton* key(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t code,
                               const char* helpId = nullptr);
    // One half of a knob: each click (repeated while held) turns encoder by delta.
    void knob(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t encoder, int32_t delta);
    // A key's LED, lit with its picture.
    void led(UIF::CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t id, CSimPictures::EPicture lit);

    CSimPictures pictures_;
    UIF::CUIFPanel* screenPanel_ = nullptr;
    UIF::CUIFPanel* applicationPanel_ = nullptr;
    UIF::CUIFPanel* rootPanel_ = nullptr;
};

}  // namespace UICSimKelto2
