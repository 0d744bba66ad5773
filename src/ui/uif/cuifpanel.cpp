/*
 * Runs a panel that can scroll itself or its background picture. Two optional value models drive
 * this: one shifts the panel within its parent's client rectangle, the other shifts the bitmap
 * while it is drawn. The panel observes both as well as its presentation model, so their changes
 * arrive in modelChanged, which moves the panel first and then hands over to the base class.
 */
#include "uif/cuifpanel.h"

#include "peg/pegrecords.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/uifscreen.h"
#include "uif/tuifownsizepool.h"

namespace UIF {

// The size is passed along because a derived class inherits this operator and may need a larger
// block than a plain panel.
void* CUIFPanel::operator new(size_t size) { return TUIFOwnSizePool<CUIFPanel>::allocate(size, "cuifpanel"); }

void CUIFPanel::operator delete(void* address) { TUIFOwnSizePool<CUIFPanel>::free(address); }

CUIFPanel::CUIFPanel(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFPanel(x, y, width, height, new CUIFDefaultPresentationModel, id, style) {}

CUIFPanel::CUIFPanel(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model, uint16_t id,
                     uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    setModel(model);
}

CUIFPanel::~CUIFPanel() {
    setModel(nullptr);
    exchangeObserved(bitmapScroll_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(scroll_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

void CUIFPanel::setModel(CUIFPresentationModel* model) {
    // Setting the same model again changes nothing and causes no refresh.
    if (model == model_) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

void CUIFPanel::setBitmapScrollModel(CUIFValueModel* model) {
    if (model == bitmapScroll_) return;
    exchangeObserved(bitmapScroll_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

void CUIFPanel::setScrollModel(CUIFValueModel* model) {
    if (model == scroll_) return;
    exchangeObserved(scroll_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

// The part of the height the parent cannot show: a panel 300 high in a client area 200 high gives
// 100. Zero or less means there is nothing to scroll.
int32_t CUIFPanel::overhang() const {
    if (!parent()) return 0;
    return int32_t{height()} - parent()->clientRect().height();
}

void CUIFPanel::resetRange() {
    const int32_t over = overhang();
    // When the panel fits, the model keeps the range and value it had.
    if (!scroll_ || over <= 0) return;
    scroll_->setMinimum(0);
    scroll_->setMaximum(static_cast<float>(over));
    scroll_->setValue(0);
}

// Asking for this model creates it, and from then on backgroundCover and drawBitmapDescriptor take
// their scrolling branches.
CUIFValueModel* CUIFPanel::bitmapScrollModel() {
    if (!bitmapScroll_)
        exchangeObserved(bitmapScroll_, static_cast<CUIFValueModel*>(new CUIFDefaultValueModel),
                         static_cast<CUIFModelCB*>(this));
    return bitmapScroll_;
}

CUIFValueModel* CUIFPanel::scrollModel() {
    // A panel that holds a page scrolls the page inside itself.
    if (peg::PegThing* first = firstChild(); first && first->type() == peg::kTypeWidget) {
        if (auto* html = dynamic_cast<CUIFHTMLPanel*>(first)) return html->scrollModel();
    }
    if (!scroll_) {
        auto* model = new CUIFDefaultValueModel;
        model->retain();
        // resetRange works on scroll_, so the member is set first. The panel registers as observer
        // only afterwards, so preparing the range does not call its modelChanged.
        scroll_ = model;
        resetRange();
        model->addObserver(this);
    }
    return scroll_;
}

void CUIFPanel::showHtmlPage(const char* name) {
    addStatus(peg::kStatusStaysInFront);
    CUIFVisualAspect* aspect = currentAspect();
    // A framed panel keeps 3 free on each side, so a width of 100 leaves 94 for the page.
    const int16_t inset =
        aspect && aspect->frameKind() != 0 && aspect->frameKind() != CUIFVisualAspect::kFrameNone ? 3 : 0;
    auto* html = new CUIFHTMLPanel(inset, inset, static_cast<int16_t>(width() - 2 * inset),
                                   static_cast<int16_t>(height() - 2 * inset), 0, 0);
    add(html, true);
    html->openPage(name, true);
}

void CUIFPanel::computeClientRect() {
    CUIFWidget::computeClientRect();
    resetRange();
}

void CUIFPanel::modelChanged() {
    if (scroll_ && hasStatus(peg::kStatusVisible) && overhang() > 0) {
        // An overhang above zero implies a parent, so it is used here without a check.
        const peg::PegRectangle& origin = parent()->clientRect();
        const peg::PegPoint at = position();
        // The position is relative to the parent's client area: y 10 and a scroll value of 40 give
        // a top of -30.
        const int32_t top = at.y - peg::saturateToInt32(scroll_->value());
        const peg::PegRectangle target =
            peg::PegRectangle::sized(int64_t{at.x} + origin.left, int64_t{top} + origin.top, width(), height());
        // Notifications that do not move the panel, such as one from the presentation model, cause
        // no resize.
        if (!(target == real_)) resize(target);
    }
    CUIFWidget::modelChanged();
}

peg::PegRectangle CUIFPanel::backgroundCover() {
    // A shifted picture can leave part of the panel bare, so no covered area is reported while one
    // can scroll.
    return bitmapScroll_ ? peg::PegRectangle{} : CUIFWidget::backgroundCover();
}

void CUIFPanel::drawBitmapDescriptor(peg::PegThing* thing, CUIFBitmapDescriptor* descriptor,
                                     IUIFBitmapProvider* provider, const peg::PegRectangle& area,
                                     peg::PegRectangle* remaining) {
    if (!bitmapScroll_) {
        CUIFWidget::drawBitmapDescriptor(thing, descriptor, provider, area, remaining);
        return;
    }
    if (!descriptor) return;
    // The descriptor's own provider takes precedence over the one passed in.
    IUIFBitmapProvider* p = descriptor->provider() ? descriptor->provider() : provider;
    if (!p) return;
    const peg::PegBitmap* bitmap = p->pegBitmap();
    if (!bitmap) return;
    bitmapScroll_->setMinimum(0);
    // Bitmap and area are both known only while drawing, so the range is set here: a bitmap 500
    // high in an area 200 high scrolls from 0 to 300.
    bitmapScroll_->setMaximum(static_cast<float>(int32_t{bitmap->height} - area.height()));
    peg::PegRectangle placed = descriptor->alignment().place(area, bitmap->width, bitmap->height, nullptr);
    const int32_t up = peg::saturateToInt32(bitmapScroll_->value());
    // A larger value moves the picture up; the subtraction is done in 64 bits so that a saturated
    // value cannot overflow it.
    screenDrawBitmap(thing, peg::PegPoint::of(placed.left, int64_t{placed.top} - up).packed(), bitmap, false);
}

}  // namespace UIF
