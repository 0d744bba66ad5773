/*
 * Lays out the bobbin winder speed screen by hand on an 800 by 480 panel. The bars, the stepping
 * buttons, the value button and the knobs share one parameter adapter, so they work on the same
 * value and nothing has to be copied between them. createRootWidget hands the window to build,
 * which fills the root part by part and takes the adapter and the close action from the window.
 * Saving hangs on the root being hidden, not on a button.
 */
#include "uickelto2/cuiwinbobbinwinderspeed.h"

#include <string>

#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2looks.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace bobbinwindertree {
using UIF::CUIFPanel;
using UIF::CUIFValueButton;
using UIF::CUIFVisualAspect;

constexpr int32_t kNone = CUIFVisualAspect::kFrameNone;
constexpr int32_t kLine = 2;  // a one-pixel frame
constexpr Rgb kWhite{255, 255, 255};
constexpr Place kClipped{1, 0, 1, 0, 1};

// Normal, disabled, active, active-disabled and pressed faces of a stepping button.
void toggleLook(UIF::CUIFWidget* button, const char* normal, const char* disabled, const char* pressed) {
    // The enabled faces go through look with no frame, while aspects 1 and 3 are fetched straight
    // from the button and get just a clipped background.
    background(look(button, 0, kNone), normal);
    background(button->visualAspect(1), disabled, kClipped);
    background(look(button, 2, kNone), normal);
    background(button->visualAspect(3), disabled, kClipped);
    background(look(button, 6, kNone), pressed);
}

// The direction and the picture come in separately: the sign of step decides which way the value
// goes and the text picks the bitmaps. A caller has to keep the two in agreement, as build does
// with -5 and MINUS, 5 and PLUS.
CUIFValueButton* stepButton(int16_t x, float step, UIF::CUIFValueModel* speed, const char* sign) {
    auto* button = new CUIFValueButton(x, 210, 70, 70, speed, 0, 0);
    const std::string face = std::string("BUTTONIDIALOGVALUEEDITTOGGLE");
    toggleLook(button, (face + "NORMAL" + sign).c_str(), (face + "DISABLED" + sign).c_str(),
               (face + "PRESSED" + sign).c_str());
    button->setStep(step);
    button->setWrap(false);
    button->setRepeatMode(1);
    return button;
}
UIF::CUIFPanel* build(CUIWinBobbinWinderSpeed* window) {
    UICI::CUIParamAdapter* speed = window->parameterAdapter(CUIWinBobbinWinderSpeed::kSpeed);
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    // Skin ends up null without a factory and also when the factory has no background model.
    // Either way the root becomes a panel without a model, and the look's background is set in
    // both cases.
    UIF::CUIFPresentationModel* skin = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    auto* root = skin != nullptr ? new CUIFPanel(0, 0, 800, 480, skin, 0, 0) : new CUIFPanel(0, 0, 800, 480, 0, 0);
    root->addStatus(kContainer);
    CUIFVisualAspect* rootLook = look(root, 0, kLine);
    caption(rootLook, 3, kBlack, {});
    background(rootLook, "SWGBACKGROUND", {}, true);
    icon(rootLook, "PANELPOPUPNORMAL");
    // The message goes out when the root is hidden, so the close and confirm buttons carry just
    // the close action and neither has to send it.
    root->addHideAction(new UICUtil::CUIActionSendMsg("CMsgPARSaveParameterSettings", ""));

    auto* close = new UIF::CUIFActionButton(663, 50, 66, 69, 0, 0);
    close->setStyle(0);
    background(look(close, 0, kNone), "BUTTONPANELCLOSENORMAL");
    look(close, 2, kNone);
    CUIFVisualAspect* alert = look(close, 4, kNone);
    background(alert, "BACK", {1, 0, 0, 0, 1});
    icon(alert, "I_SMALL_ALERT");
    background(look(close, 6, kNone), "BUTTONPANELCLOSEPRESSED");
    close->addAction(window->closeAction());
    root->add(close, false);

    auto* confirm = new UIF::CUIFActionButton(570, 340, 130, 60, 0, 0);
    confirm->setStyle(0);
    confirm->setHelpId("w0315");
    background(look(confirm, 0, kNone), "BUTTONPANELCONFIRMATIONBIGNORMAL");
    background(look(confirm, 2, kNone), "BUTTONPANELCONFIRMATIONBIGNORMAL");
    background(look(confirm, 6, kNone), "BUTTONPANELCONFIRMATIONBIGPRESSED");
    // Confirm does the same as close: the widgets change the speed parameter through its adapter
    // as they are used, so no pending value waits here to be taken over.
    confirm->addAction(window->closeAction());
    root->add(confirm, false);

    auto* slider = new CUIFPanel(335, 139, 290, 140, 0, 0);
    slider->addStatus(kContainer);
    background(look(slider, 0, kNone), "BUTTONIDIALOGSLIDERSCALEWIDTHNOVALUE");
    auto* valueBar = new UIF::CUIFBarGraph(40, 69, 209, 4, speed, 0, 0);
    look(valueBar, 0, kLine);
    CUIFVisualAspect* activeBar = look(valueBar, 2, kLine);
    fill(activeBar, kWhite);
    frameColour(activeBar, kWhite);
    fill(look(valueBar, 4, kLine), kWhite);
    // The id ties the bar to the panel made with the same id further down: 1 for the handle, 2 for
    // the default mark. Change an id through its constant so that both ends follow.
    valueBar->setMarkerId(CUIWinBobbinWinderSpeed::kHandleId);
    slider->add(valueBar, false);
    auto* defaultBar = new UIF::CUIFBarGraph(39, 100, 209, 4, speed, 0, 0);
    look(defaultBar, 0, kNone);
    look(defaultBar, 2, kNone);
    caption(look(defaultBar, 4, kNone), 3, kBlack, {});
    defaultBar->setMarkDefault(true);
    defaultBar->setMarkerId(CUIWinBobbinWinderSpeed::kDefaultMarkerId);
    slider->add(defaultBar, false);
    auto* marker = new CUIFPanel(127, 55, 30, 30, CUIWinBobbinWinderSpeed::kDefaultMarkerId, 0);
    background(look(marker, 0, kNone), "BUTTONIDIALOGSLIDERDEFAULTVALUE");
    slider->add(marker, false);
    auto* handle = new CUIFPanel(171, 43, 60, 60, CUIWinBobbinWinderSpeed::kHandleId, 0);
    background(look(handle, 0, kNone), "BUTTONIDIALOGSLIDERHANDLE");
    slider->add(handle, false);
    auto* touch = new UIF::CUIFBarGraph(36, 31, 216, 80, speed, 0, 0);
    look(touch, 0, kNone);
    look(touch, 2, kNone);
    touch->setTouchInput(true);
    touch->setDrawMode(true);
    slider->add(touch, false);
    root->add(slider, false);

    auto* value = new CUIFValueButton(190, 140, 140, 70, speed, 0, 0);
    value->addStatus(kContainer);
    value->setHelpId("w4744");
    background(look(value, 0, kNone), "BUTTONIDIALOGVALUEEDITDIALNORMALBOTH");
    background(value->visualAspect(1), "BUTTONIDIALOGVALUEEDITDIALNORMALBOTH", kClipped);
    background(look(value, 2, kNone), "BUTTONIDIALOGVALUEEDITDIALSELECTEDBOTH");
    background(value->visualAspect(3), "BUTTONIDIALOGVALUEEDITDIALALTERNATEBOTH", kClipped);
    background(look(value, 4, kNone), "BUTTONIDIALOGVALUEEDITDISABLEDTOP");
    background(look(value, 6, kNone), "BUTTONIDIALOGVALUEEDITDIALPRESSEDBOTH");
    value->setMode(CUIFValueButton::kModeReset);
    // A push on show is matched by a pop on hide for the same knob, 1 and 2. Keep the pairs
    // together, or a knob would still be bound to the speed after the window is gone. Without an
    // action map the buttons and the slider still work.
    if (UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap(); knobs != nullptr) {
        value->addShowAction(knobs->createPushParamAction(1, speed, CUIWinBobbinWinderSpeed::kKnobSweep, 0));
        value->addHideAction(knobs->createPopAction(1));
        value->addShowAction(knobs->createPushParamAction(2, speed, CUIWinBobbinWinderSpeed::kKnobSweep, 0));
        value->addHideAction(knobs->createPopAction(2));
    }
    auto* valueText = new CUIFPanel(60, 10, 59, 51, speed, 0, 0);
    valueText->setHelpId("w4744");
    caption(look(valueText, 0, kNone), 3, kBlack, {});
    caption(look(valueText, 2, kNone), 3, kBlack, {});
    CUIFVisualAspect* selectedText = look(valueText, 4, kNone);
    caption(selectedText, 3, kWhite, kClipped);
    // The alpha goes onto the caption's colour, so it has to follow the call that sets the
    // caption.
    selectedText->caption()->color().setAlpha(102);
    value->add(valueText, false);
    root->add(value, false);

    // Two buttons 70 wide at x 190 and 260 cover 190 to 330, the span of the value button, and
    // start at y 210 where that one ends.
    root->add(stepButton(190, -CUIWinBobbinWinderSpeed::kStep, speed, "MINUS"), false);
    root->add(stepButton(260, CUIWinBobbinWinderSpeed::kStep, speed, "PLUS"), false);

    // What the value is, over the value and the scale.
    auto* name = new CUIFPanel(190, 80, 435, 50, 0, 0);
    text(look(name, 0, kNone), "Bobbin winder speed", 3, kBlack, {0, 0, 1, 0, 1});
    root->add(name, false);
    return root;
}

}  // namespace bobbinwindertree

UIF::CUIFPanel* CUIWinBobbinWinderSpeed::createRootWidget() { return bobbinwindertree::build(this); }

}  // namespace UICKelto2
