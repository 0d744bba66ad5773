#include "uickelto2/cuiactioncontexthelp.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2looks.h"
#include "uickelto2/uikelto2screen.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolor.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {

using UIF::CUIFAlignment;
using UIF::CUIFVisualAspect;

const CUIFAlignment kCentred{1, 0, 1, 0, 0};

CUIFVisualAspect* frameOff(UIF::CUIFWidget* widget, int32_t state) {
    CUIFVisualAspect* aspect = widget->visualAspect(state);
    aspect->frameKind() = CUIFVisualAspect::kFrameNone;
    return aspect;
}

// Frame off and an empty black caption in the default font.
void emptyCaption(UIF::CUIFWidget* widget) {
    frameOff(widget, 0)->caption()->set(nullptr, kCentred, UIF::CUIFColor(0, 0, 0, 0), UIF::getFont(3));
}

// A paging button: its picture by state (normal, disabled, pressed, pressed and disabled).
UIF::CUIFActionButton* pagingButton(int16_t x, int16_t y, const char* normal, const char* disabled,
                                    const char* pressed) {
    auto* button = new UIF::CUIFActionButton(x, y, 64, 64, 0, 0);
    button->setStyleName("scroll");
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    background(frameOff(button, 0), normal);
    background(button->visualAspect(1), disabled);
    background(frameOff(button, 2), pressed);
    background(button->visualAspect(3), disabled);
    return button;
}

}  // namespace

CUIActionContextHelp::CWinContextHelp::CWinContextHelp(UICI::IMIEMapAction* encoderActionMap)
    : encoderActionMap_(encoderActionMap) {
    build();
    helpModel()->addObserver(this);
}

CUIActionContextHelp::CWinContextHelp::~CWinContextHelp() { helpModel()->removeObserver(this); }

// A shown page card opens each new page at once, its history starting again as when the card is
// shown (which takes the page from the model).
void CUIActionContextHelp::CWinContextHelp::modelChanged() {
    const char* page = helpModel()->page();
    if (html_ == nullptr || page == nullptr || !html_->hasStatus(peg::kStatusVisible)) return;
    if (UIF::CUIFHTMLPanel::pageNameOf(page) == html_->page()) return;
    html_->clearHistory();
    html_->openPage(page, true);
}

void CUIActionContextHelp::CWinContextHelp::build() {
    root_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    root_->addStatus(peg::kStatusStaysInFront);
    frameOff(root_, 0);

    UIF::CUIFDefaultValueModel* cards = pageModel();
    cards->setMaximum(cards->minimum() + 1);
    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, cards, 0, 0);
    deck->addStatus(peg::kStatusStaysInFront);
    emptyCaption(deck);
    root_->add(deck, false);

    auto* intro = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    background(frameOff(intro, 0), "PANELMAINMENUHELPNORMAL");
    deck->addCard(intro);

    auto* page = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    page->addStatus(peg::kStatusStaysInFront);
    frameOff(page, 0)->icon()->setBitmap(namedBitmap("PANELMAINMENUHELPLIGHTNORMAL"), kCentred);
    deck->addCard(page);

    // The sheet that carries the page, on the wallpaper while there is one: the rest of the
    // screen stays in sight around it.
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* backgroundImage = factory ? factory->backgroundImageModel() : nullptr;
    const peg::PegRectangle at = sheetFor(peg::PegPoint{0, 0});
    sheet_ = backgroundImage ? new UIF::CUIFPanel(at.left, at.top, at.width(), at.height(), backgroundImage, 0, 0)
                             : new UIF::CUIFPanel(at.left, at.top, at.width(), at.height(), 0, 0);
    sheet_->addStatus(peg::kStatusStaysInFront);
    frameOff(sheet_, 0)->icon()->setBitmap(namedBitmap("PANELHELPPAGENORMAL"), kCentred);
    page->add(sheet_, false);

    auto* text = new UIF::CUIFPanel(8, 8, kTextWidth, kSheetHeight - 16, 0, 0);
    text->addStatus(peg::kStatusStaysInFront);
    frameOff(text, 0);
    sheet_->add(text, false);

    auto* html = new UIF::CUIFHTMLPanel(0, 0, kTextWidth, kSheetHeight - 16, helpModel(), 0, 0);
    html_ = html;
    emptyCaption(html);
    if (encoderActionMap_ != nullptr) {
        html->addShowAction(encoderActionMap_->createPushValueAction(kKnobSlow, html->scrollModel(), 0, 20));
        html->addShowAction(encoderActionMap_->createPushValueAction(kKnobFast, html->scrollModel(), 0, 40));
        html->addHideAction(encoderActionMap_->createPopAction(kKnobSlow));
        html->addHideAction(encoderActionMap_->createPopAction(kKnobFast));
    }
    // A tap on the page's text that follows no link asks for the element beneath, as a touch
    // beside the text does: every element can be asked while the help stays open.
    html->setPlainTapHandler([this](const peg::PegPoint& point) {
        if (auto* dialog = dynamic_cast<UIF::CUIFContextHelpDialog*>(root_->parent())) dialog->askAt(point);
    });
    text->add(html, false);

    // The buttons in a column at the sheet's right edge: close at the top, the paging at the bottom.
    constexpr int16_t kColumn = kSheetWidth - 70;
    UIF::CUIFActionButton* previous =
        pagingButton(kColumn, kSheetHeight - 76, "BUTTONPAGINGTUTORIALPREVNORMAL", "BUTTONPAGINGTUTORIALPREVDISABLED",
                     "BUTTONPAGINGTUTORIALPREVPRESSED");
    sheet_->add(previous, false);
    html->setForwardButton(previous);
    UIF::CUIFActionButton* next = pagingButton(kColumn, kSheetHeight - 149, "BUTTONPAGINGTUTORIALNEXTNORMAL",
                                               "BUTTONPAGINGTUTORIALNEXTDISABLED", "BUTTONPAGINGTUTORIALNEXTPRESSED");
    sheet_->add(next, false);
    html->setBackButton(next);

    auto* close = new UIF::CUIFActionButton(kSheetWidth - 71, 4, 67, 69, 0, 0);
    background(frameOff(close, 0), "BUTTONPANELCLOSENORMAL");
    frameOff(close, 2);
    CUIFVisualAspect* alert = frameOff(close, 4);
    background(alert, "BACK", Place{1, 0, 0, 0, 1});
    alert->icon()->setBitmap(namedBitmap("I_SMALL_ALERT"), kCentred);
    background(frameOff(close, 6), "BUTTONPANELCLOSEPRESSED");
    close->addAction(closeAction());
    UIF::CUIFClickable::clearClickOnPress(close);
    sheet_->add(close, false);
    buttons_ = {previous, next, close};
}

// The half of the screen away from the touch, inside the frame and above the hint's tab.
peg::PegRectangle CUIActionContextHelp::CWinContextHelp::sheetFor(const peg::PegPoint& touched) {
    const int16_t left = touched.x < 400 ? 404 : 4;
    return peg::PegRectangle::sized(left, kSheetTop, kSheetWidth, kSheetHeight);
}

void CUIActionContextHelp::CWinContextHelp::touchedAt(const peg::PegPoint& point) {
    if (sheet_ == nullptr || sheet_->parent() == nullptr) return;
    // Points and the kit's rectangles are the window's; the sheet's place is its card's.
    const peg::PegRectangle card = sheet_->parent()->clientRect();
    const peg::PegRectangle at =
        sheetFor({static_cast<int16_t>(point.x - card.left), static_cast<int16_t>(point.y - card.top)});
    sheet_->setPosition({at.left, at.top});
    if (!sheet_->hasStatus(peg::kStatusVisible)) return;
    const peg::PegRectangle was = sheet_->realRect();
    const peg::PegRectangle now = at.shifted(card.left, card.top);
    if (was == now) return;
    sheet_->resize(now);
    UIF::CUIFWidget::invalidateArea(was.unite(now));
}

bool CUIActionContextHelp::CWinContextHelp::holdsPoint(const peg::PegPoint& point) {
    if (sheet_ == nullptr || !sheet_->hasStatus(peg::kStatusVisible)) return false;
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const peg::PegThing* button) { return button->realRect().contains(point); });
}

peg::PegThing* CUIActionContextHelp::CWinContextHelp::window() { return root_; }

void CUIActionContextHelp::CWinContextHelp::close() {
    if (root_ != nullptr) root_->destroyLater();
}

CUIActionContextHelp::CUIActionContextHelp(UICI::IMIEMapAction* encoderActionMap)
    : encoderActionMap_(encoderActionMap) {
    TQX_CHECK(encoderActionMap != nullptr);
}

void CUIActionContextHelp::performWithValue(float) {
    auto* dialog = new UIF::CUIFContextHelpDialog(new CWinContextHelp(encoderActionMap_));
    dialog->open(screenRoot());
}

void CUIActionCloseContextHelp::performWithValue(float) { UIF::closeContextHelp(); }

}  // namespace UICKelto2
