#include "uickelto2/cuiwinsetup.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/uikelto2looks.h"
#include "uickelto2/uikelto2stptables.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiffader.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisualaspect.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

constexpr int32_t kFrameNone = UIF::CUIFVisualAspect::kFrameNone;
constexpr Place kLeft{0, 0, 1, 0, 0};
constexpr Place kLeft8{0, 8, 1, 0, 0};

// The root: the skin's wallpaper (the model's picture in the icon's place) over the background.
void applySetupRootLook(UIF::CUIFWidget* widget) {
    UIF::CUIFVisualAspect* aspect = look(widget, 0, kFrameNone);
    background(aspect, "SWGBACKGROUND");
    caption(aspect, 3, kBlack, {});
}

void applySetupEmptyLook(UIF::CUIFWidget* widget) { look(widget, 0, kFrameNone); }

void applySetupHourglassLook(UIF::CUIFWidget* widget) { background(look(widget, 0, kFrameNone), "HOURGLASS_SMALL"); }

// A deck's caption is never drawn; the look only sets it.
void applySetupModeDeckLook(UIF::CUIFWidget* widget) { caption(look(widget, 0, kFrameNone), 3, kBlack, {}); }

void applySetupCrumbLook(UIF::CUIFWidget* widget, const char* face, Place facePlace, const char* crumbIcon) {
    for (int32_t state : {0, 2}) {
        UIF::CUIFVisualAspect* aspect = look(widget, state, kFrameNone);
        background(aspect, face, facePlace);
        icon(aspect, crumbIcon, kLeft8);
    }
}

void applySetupCloseLook(UIF::CUIFWidget* widget) {
    background(look(widget, 0, kFrameNone), "BUTTONPANELCLOSENORMAL");
    look(widget, 2, kFrameNone);
    UIF::CUIFVisualAspect* selected = look(widget, 4, kFrameNone);
    background(selected, "BACK", {1, 0, 0, 0, 1});
    icon(selected, "I_SMALL_ALERT");
    background(look(widget, 6, kFrameNone), "BUTTONPANELCLOSEPRESSED");
}

// A null owner is reported here, before the base is made with it.
CUISubAppSetup* checkedOwner(CUISubAppSetup* owner) {
    TQX_CHECK(owner != nullptr);
    return owner;
}

}  // namespace

CUIWinSetup::CUIWinSetup(CUISubAppSetup* owner) : CUICStpWinSetup(checkedOwner(owner)) { owner_ = owner; }

CUIWinSetup::~CUIWinSetup() { releaseWidgets(); }

UIF::IUIFActionCB* CUIWinSetup::calibrateTouchAction() const {
    return owner_ != nullptr ? owner_->calibrateAction() : nullptr;
}

UIF::IUIFBitmapProvider* CUIWinSetup::setupBitmap(int32_t index) {
    if (index < 0 || index >= kStpBitmapCount || kStpBitmapNames[index] == nullptr) return nullptr;
    return namedBitmap(kStpBitmapNames[index]);
}

int32_t CUIWinSetup::setupBitmapIndex(const char* name) {
    for (int32_t i = 0; name != nullptr && i < kStpBitmapCount; ++i)
        if (kStpBitmapNames[i] != nullptr && std::strcmp(kStpBitmapNames[i], name) == 0) return i;
    return -1;
}

UIF::CUIFWidget* CUIWinSetup::widgetNamed(const char* name) const {
    for (const auto& [n, widget] : named_)
        if (name != nullptr && std::strcmp(n, name) == 0) return widget;
    return nullptr;
}

UIF::CUIFPanel* CUIWinSetup::namedPanel(const char* name, bool container) {
    auto* panel = new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    if (container) panel->addStatus(kContainer);
    applySetupEmptyLook(panel);
    named_.emplace_back(name, panel);
    return panel;
}

UIF::CUIFCardDeck* CUIWinSetup::namedDeck(const char* name, UIF::CUIFValueModel* model, int32_t cards) {
    auto* deck = model != nullptr ? new UIF::CUIFCardDeck(0, 0, kScreenWidth, kScreenHeight, model, 0, 0)
                                  : new UIF::CUIFCardDeck(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    deck->addStatus(kContainer);
    // Decks on a model from elsewhere get the range too; the mode card model has it already.
    deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(cards - 1));
    applySetupEmptyLook(deck);
    named_.emplace_back(name, deck);
    return deck;
}

void CUIWinSetup::buildSetupScreen(peg::PegThing* parent) {
    if (root_ != nullptr) return;
    TQX_CHECK(parent != nullptr);
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* wallpaper = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    root_ = wallpaper != nullptr ? new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight, wallpaper, 0, 0)
                                 : new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight, 0, 0);
    root_->addStatus(kContainer);
    applySetupRootLook(root_);
    root_->addHideAction(paramApplyAndSaveAction());
    named_.emplace_back("setupRootPanel", root_);

    // Each widget is complete, its children or cards in, before it joins its parent.
    UIF::CUIFCardDeck* start = namedDeck("setupStartDeck", nullptr, 2);
    UIF::CUIFPanel* hourglass = namedPanel("setupHourglassCard", false);
    applySetupHourglassLook(hourglass);
    UIF::CUIFPanel* content = namedPanel("setupContentCard", true);
    UIF::CUIFCardDeck* modes = namedDeck("setupModeDeck", pageModel(), 3);
    applySetupModeDeckLook(modes);
    UIF::CUIFPanel* pages = namedPanel("setupPagesCard", true);
    UIF::CUIFCardDeck* pageDeck = namedDeck("setupPageDeck", nullptr, 7);
    for (const char* card : {"setupMainMenuCard", "sewingSettingsCard", "embroiderySettingsCard", "monitoringCard",
                             "audioCard", "customizationCard", "machineSettingsCard"})
        pageDeck->addCard(namedPanel(card, true));
    pages->add(pageDeck, true);
    modes->addCard(pages);
    modes->addCard(namedPanel("restoreSettingsCard", true));
    modes->addCard(namedPanel("setupHomeCard", true));
    content->add(modes, true);
    // The hourglass shows for one tick each time the screen is shown, then the content.
    start->addShowAction(new UIF::CUIFActionSelectValue(start->model(), 0));
    start->setAutoStepOnce(1);
    start->addCard(hourglass);
    start->addCard(content);
    root_->add(start, true);
    parent->add(root_, true);
}

void CUIWinSetup::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once (its hide action asks for the save); the kit deletes the tree.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    named_.clear();
}

UIF::CUIFWidget* CUIWinSetup::addFirstCrumb(UIF::CUIFWidget* page) {
    auto* crumb = new UIF::CUIFActionButton(20, 10, 60, 51, 0, 0);
    applySetupCrumbLook(crumb, "BUTTONPANELBREADCRUMBFIRST", kLeft, "ICONBREADCRUMBSETUPNORMAL");
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widgetNamed("setupPageDeck")))
        crumb->addAction(new UIF::CUIFActionSelectValue(deck->model(), deck->model()->minimum()));
    page->add(crumb, true);
    return crumb;
}

UIF::CUIFWidget* CUIWinSetup::addSectionCrumb(UIF::CUIFWidget* page, int16_t x, UIF::CUIFCardDeck* section,
                                              const char* crumbIcon) {
    auto* crumb = new UIF::CUIFActionButton(x, 10, 60, 51, 0, 0);
    applySetupCrumbLook(crumb, "BUTTONPANELBREADCRUMBFOLLOW", {}, crumbIcon);
    if (section != nullptr)
        crumb->addAction(new UIF::CUIFActionSelectValue(section->model(), section->model()->minimum()));
    page->add(crumb, true);
    return crumb;
}

UIF::CUIFWidget* CUIWinSetup::addPageCrumb(UIF::CUIFWidget* page, int16_t x, const char* crumbIcon) {
    auto* frame = new UIF::CUIFPanel(x, 10, 60, 51, 0, 0);
    frame->addStatus(kContainer);
    applySetupEmptyLook(frame);
    auto* crumb = new UIF::CUIFPanel(0, 0, 60, 51, 0, 0);
    UIF::CUIFVisualAspect* aspect = look(crumb, 0, kFrameNone);
    background(aspect, "BUTTONPANELBREADCRUMBFOLLOW");
    icon(aspect, crumbIcon, kLeft8);
    crumb->addShowAction(new UIF::CUIFFader(crumb, 0, -64, 0, 1, 500, nullptr, 2));
    frame->add(crumb, true);
    page->add(frame, true);
    return frame;
}

UIF::CUIFWidget* CUIWinSetup::addCloseButton(UIF::CUIFWidget* page) {
    auto* close = new UIF::CUIFActionButton(733, 0, 67, 69, 0, 0);
    applySetupCloseLook(close);
    if (invokeSYMModeFactory() != nullptr) close->addAction(invokeSYMModeFactory()->createPreviousMode());
    UIF::CUIFClickable::clearClickOnPress(close);
    page->add(close, true);
    return close;
}

}  // namespace UICKelto2
