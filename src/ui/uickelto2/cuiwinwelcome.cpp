/*
 * Shows the full-screen start-up window, whose content follows the application status. open()
 * builds a deck over the status model with one card per status value, and the model then decides
 * which card is seen. The debug card holds a deck of its own that asks for confirmation and ends
 * either in leaving debug mode or in starting up. The window object keeps a pointer to its root
 * panel, which tells open() and close() whether there is anything to do.
 */
#include "uickelto2/cuiwinwelcome.h"

#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uicutil/cuiactionexecutecmd.h"
#include "uickelto2/uikelto2looks.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace UICKelto2 {

namespace {
using UIF::CUIFCardDeck;
using UIF::CUIFPanel;
using UIF::CUIFVisualAspect;

constexpr Place kBoldCentre{1, 0, 1, 0, 1};

// Debug mode off: the welcome text emptied and the settings saved.
constexpr const char* kLeaveDebugModeScript =
    "<OBJECT><CCmdComposite ID=\"0\" VERSION=\"0\"><Commands SIZE=\"2\"><Element "
    "TYPE=\"CCmdPARChangeParameter\"><ParamName>\"TQX_WELCOME_TEXT\"</ParamName><ParamValue "
    "TYPE=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>\"\"</VARIANT_VALUE></ParamValue></"
    "Element><Element TYPE=\"CCmdMsg\"><Message TYPE = "
    "\"CMsgPARSaveParameterSettings\"></Message></Element></Commands></CCmdComposite></OBJECT>";

CUIFPanel* screenPanel(int32_t frameKind) {
    auto* panel = new CUIFPanel(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    look(panel, 0, frameKind);
    return panel;
}

// Returns the panel it was given, so it can wrap screenPanel() in one expression where a panel is
// to have children.
CUIFPanel* container(CUIFPanel* panel) {
    panel->addStatus(kContainer);
    return panel;
}

// The order of the three cards carries the logic: confirm, off, start. Without a press the
// automatic step leads from the first card to the second; pressing the button selects value 2, the
// third card, and so passes over the one that turns debug mode off.
CUIFPanel* debugCards(UICI::IUIAction* enterInitialMode) {
    CUIFPanel* card = container(screenPanel(CUIFVisualAspect::kFrameNone));
    fill(card->visualAspect(0), {255, 163, 70});
    auto* deck = new CUIFCardDeck(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    deck->addStatus(kContainer);
    look(deck, 0, CUIFVisualAspect::kFrameNone);
    deck->setAutoStepOnce(CUIWinWelcome::kDebugStepTicks);
    deck->model()->setMaximum(deck->model()->minimum() + 2);

    CUIFPanel* confirmCard = container(screenPanel(CUIFVisualAspect::kFrameNone));
    auto* confirm = new UIF::CUIFActionButton(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    text(look(confirm, 0, CUIFVisualAspect::kFrameRaised), "Confirm Debug Mode!", 4, kBlack, kBoldCentre);
    text(look(confirm, 2, CUIFVisualAspect::kFrame3D), "Confirm Debug Mode!", 3, kBlack, {1, 0, 1, 0, 0});
    confirm->addAction(new UIF::CUIFActionSelectValue(deck->model(), 2));
    confirmCard->add(confirm, false);
    deck->addCard(confirmCard);

    CUIFPanel* offCard = screenPanel(CUIFVisualAspect::kFrameNone);
    text(offCard->visualAspect(0), "Debug Mode deactivated!", 4, kBlack, kBoldCentre);
    // The work hangs on the card being shown, so merely displaying it changes the stored settings.
    // The script empties the text first and saves second; the other way round the old text would
    // be saved.
    offCard->addShowAction(new UICUtil::CUIActionExecuteCmd(kLeaveDebugModeScript));
    deck->addCard(offCard);

    CUIFPanel* startCard = screenPanel(CUIFVisualAspect::kFrameNone);
    text(startCard->visualAspect(0), "Starting...", 4, kBlack, kBoldCentre);
    // Start-up goes on when this card appears, not at the press itself, so "Starting..." is the
    // card on display when the action is triggered.
    startCard->addShowAction(enterInitialMode);
    deck->addCard(startCard);

    card->add(deck, false);
    return card;
}
}  // namespace

CUIWinWelcome::CUIWinWelcome() = default;

// An open window is taken down with its object; if close() was called before, the second call
// returns at once.
CUIWinWelcome::~CUIWinWelcome() { close(); }

void CUIWinWelcome::open(peg::PegThing* parent) {
    // A repeated call keeps the existing window, and a null parent leaves the object closed so
    // that open() can be tried again later.
    if (root_ != nullptr || parent == nullptr) return;
    CUIFPanel* root = container(screenPanel(CUIFVisualAspect::kFrameNone));
    auto* status = new CUIFCardDeck(0, 0, kScreenWidth, kScreenHeight, appStatusModel(), 0, 0);
    status->addStatus(kContainer);
    look(status, 0, CUIFVisualAspect::kFrameNone);
    // Goes with the setIntValue() calls below: each card carries the status it stands for, so a
    // new status needs a card with its own value.
    status->setSelectionMode(1);

    CUIFPanel* hourglass = screenPanel(CUIFVisualAspect::kFrameNone);
    background(hourglass->visualAspect(0), "HOURGLASS_SMALL");
    hourglass->setIntValue(kHourglass);
    status->addCard(hourglass);

    CUIFPanel* startUp = container(screenPanel(CUIFVisualAspect::kFrameNone));
    startUp->setStyleName("_noPlayPauseDecoration");
    background(startUp->visualAspect(0), "ANIMATION_STARTUP", {}, true);
    auto* welcome = new CUIFPanel(7, 4, 785, 85, parameterAdapter(kWelcomeText), 0, 0);
    caption(look(welcome, 0, CUIFVisualAspect::kFrameNone), 4, kBlack, kBoldCentre);
    startUp->add(welcome, false);
    startUp->setIntValue(kStartUp);
    status->addCard(startUp);

    CUIFPanel* hourglassIcon = screenPanel(CUIFVisualAspect::kFrameNone);
    icon(hourglassIcon->visualAspect(0), "HOURGLASS_SMALL");
    hourglassIcon->setIntValue(kHourglassIcon);
    status->addCard(hourglassIcon);

    CUIFPanel* blank = screenPanel(CUIFVisualAspect::kFrameNone);
    blank->setIntValue(kBlank);
    status->addCard(blank);

    CUIFPanel* debug = debugCards(enterInitialModeAction());
    debug->setIntValue(kDebug);
    status->addCard(debug);

    root->add(status, false);
    root_ = root;
    parent->add(root_);
}

void CUIWinWelcome::close() {
    if (root_ == nullptr) return;
    CUIFPanel* root = root_;
    // Cleared before the panel is destroyed, so root_ never points to a dead panel and open() can
    // build a new window afterwards.
    root_ = nullptr;
    // Has to come before destroy(), while the panel still exists to mark its area for redrawing.
    root->invalidate(false);
    peg::PegThing::destroy(root);
}

}  // namespace UICKelto2
