/*
 * Builds the widget tree of the maintenance window: a root panel over the screen, holding a deck
 * with one card for due lubrication and one for due maintenance. The window's model drives the
 * deck, and each card carries its task number so that the deck can pick the card by value. The
 * helpers above build() create the parts, and build() places them and attaches the window's close
 * action and the model's confirm action. Both cards show a help page whose scroll model is tied to
 * the knobs while the page is visible.
 */
#include "uickelto2/cuiwinmaintenance.h"

#include "peg/pegconstants.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2looks.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace maintenancetree {
using UIF::CUIFActionButton;
using UIF::CUIFPanel;
using UIF::CUIFVisualAspect;

constexpr int32_t kNone = CUIFVisualAspect::kFrameNone;

// The task number stored as the card's int value is what links the card to the model given to the
// deck, so it must be the constant the model uses for that task.
CUIFPanel* taskCard(int32_t task) {
    auto* card = new CUIFPanel(0, 0, 800, 480, 0, 0);
    card->addStatus(kContainer);
    background(look(card, 0, kNone), "PANELMAINMENUSETUPTUTORIAL");
    card->setIntValue(task);
    return card;
}

// The help page in its frame; the knobs scroll it while it is shown.
CUIFPanel* pageFrame(const char* page) {
    auto* frame = new CUIFPanel(25, 71, 675, 385, 0, 0);
    frame->addStatus(kContainer);
    look(frame, 0, kNone);
    auto* html = new UIF::CUIFHTMLPanel(0, 0, 675, 385, 0, 0);
    look(html, 0, kNone);
    html->openPage(page, true);
    // Without a knob map the page still opens, just without knob scrolling. With one, both knobs
    // drive the same scroll model, and each push on show has its pop on hide; dropping a pop would
    // leave the knob bound to this page after it is hidden.
    if (UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap(); knobs != nullptr) {
        html->addShowAction(knobs->createPushValueAction(1, html->scrollModel(), CUIWinMaintenance::kKnobSweep, 0));
        html->addShowAction(knobs->createPushValueAction(2, html->scrollModel(), CUIWinMaintenance::kKnobSweep, 0));
        html->addHideAction(knobs->createPopAction(1));
        html->addHideAction(knobs->createPopAction(2));
    }
    frame->add(html, false);
    return frame;
}

CUIFActionButton* faceButton(int16_t x, int16_t y, int16_t width, int16_t height, const char* normal,
                             const char* pressed) {
    auto* button = new CUIFActionButton(x, y, width, height, 0, 0);
    background(look(button, 0, kNone), normal);
    background(look(button, 2, kNone), pressed);
    background(look(button, 6, kNone), pressed);
    return button;
}

// The caller supplies the close action, so the button knows nothing of the window. Clearing the
// click-on-press bit keeps the other style bits and makes the button act on release.
CUIFActionButton* closeButton(UIF::IUIFActionCB* close) {
    auto* button = new CUIFActionButton(733, 0, 67, 69, 0, 0);
    background(look(button, 0, kNone), "BUTTONPANELCLOSENORMAL");
    look(button, 2, kNone);
    CUIFVisualAspect* alert = look(button, 4, kNone);
    background(alert, "BACK", {1, 0, 0, 0, 1});
    icon(alert, "I_SMALL_ALERT");
    background(look(button, 6, kNone), "BUTTONPANELCLOSEPRESSED");
    button->setStyle(button->style() & ~peg::kStyleClickOnPress);
    button->addAction(close);
    return button;
}

// What the button to its right does, in words, ending at the button.
CUIFPanel* buttonName(int16_t y, const char* name) {
    constexpr int16_t kLeft = 480;
    constexpr int16_t kButtonLeft = 715;
    // The width is 715 - 10 - 480 = 225, so the panel ends at x = 705, ten pixels before the
    // buttons. Moving those buttons means changing kButtonLeft too.
    auto* panel = new CUIFPanel(kLeft, y, kButtonLeft - 10 - kLeft, 60, 0, 0);
    text(look(panel, 0, kNone), name, 3, kBlack, {2, 0, 1, 0, 0});
    return panel;
}

CUIFActionButton* headingButton(const char* crumb) {
    auto* button = new CUIFActionButton(20, 10, 60, 51, 0, 0);
    for (int32_t state : {0, 2}) {
        CUIFVisualAspect* aspect = look(button, state, kNone);
        background(aspect, "BUTTONPANELBREADCRUMBFIRST", {0, 0, 1, 0, 0});
        icon(aspect, state == 0 ? crumb : "ICONBREADCRUMBSETUPNORMAL", {0, 8, 1, 0, 0});
    }
    return button;
}
UIF::CUIFPanel* build(CUIWinMaintenance* window) {
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* skin = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    // Without a factory or a skin model the root is built by the constructor that takes no model,
    // so the window still opens, only without the skin image.
    auto* root = skin != nullptr ? new CUIFPanel(0, 0, 800, 480, skin, 0, 0) : new CUIFPanel(0, 0, 800, 480, 0, 0);
    root->addStatus(kContainer);
    caption(look(root, 0, kNone), 3, kBlack, {});

    auto* tasks = new UIF::CUIFCardDeck(0, 0, 800, 480, window->model(), 0, 0);
    tasks->addStatus(kContainer);
    look(tasks, 0, kNone);
    tasks->setSelectionMode(1);

    CUIFPanel* lubrication = taskCard(CUIWinMaintenance::kLubricationDue);
    lubrication->add(pageFrame(CUIWinMaintenance::kLubricationPage), false);
    CUIFActionButton* confirm =
        faceButton(715, 400, 70, 60, "BUTTONPANELCONFIRMATIONSMALLNORMAL", "BUTTONPANELCONFIRMATIONSMALLPRESSED");
    // One press does both: the model's confirm action is attached first, then the close. Cancel
    // and the corner button carry the close alone, so leaving through them confirms nothing.
    confirm->addAction(window->model()->confirmAction());
    confirm->addAction(window->closeAction());
    lubrication->add(confirm, false);
    CUIFActionButton* cancel =
        faceButton(715, 334, 70, 60, "BUTTONPANELCANCELATIONSMALLNORMAL", "BUTTONPANELCANCELATIONSMALLPRESSED");
    cancel->addAction(window->closeAction());
    lubrication->add(cancel, false);
    lubrication->add(closeButton(window->closeAction()), false);
    lubrication->add(headingButton("ICONBREADCRUMBOILNORMAL"), false);
    lubrication->add(buttonName(334, CUIWinMaintenance::kCancelName), false);
    lubrication->add(buttonName(400, CUIWinMaintenance::kConfirmName), false);
    tasks->addCard(lubrication);

    // This card has nothing to confirm, so its close button is the one control here that has an
    // action; the heading button gets none.
    CUIFPanel* maintenance = taskCard(CUIWinMaintenance::kMaintenanceDue);
    maintenance->add(closeButton(window->closeAction()), false);
    maintenance->add(headingButton("ICONBREADCRUMBSERVICENORMAL"), false);
    maintenance->add(pageFrame(CUIWinMaintenance::kMaintenancePage), false);
    tasks->addCard(maintenance);

    root->add(tasks, false);
    return root;
}

}  // namespace maintenancetree

UIF::CUIFPanel* CUIWinMaintenance::createRootWidget() { return maintenancetree::build(this); }

}  // namespace UICKelto2
