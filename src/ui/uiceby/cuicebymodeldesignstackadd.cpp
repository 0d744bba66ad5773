/*
 * Shows the designs of the combination as cached thumbnails, plus one further entry that performs
 * the armed add action. The stack turns a float value into an entry and keeps one model per entry;
 * a model makes its drawer on demand, and the drawer renders its bitmap when first painted. Stack
 * and models each register with the combined design: a geometry change empties the whole cache, a
 * smaller one makes the models concerned drop their drawer. Steps stop at the last design and
 * don't reach the add entry.
 */
#include "uiceby/cuicebymodeldesignstackadd.h"

#include "fatal/assertionfailed.h"
#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodeldesignstack.h"
#include "uif/cuifpanel.h"
#include "uif/uifscreen.h"

namespace UICEby {

#define TQX_CHECK_ADD_STACK(cond) TQX_CHECK_AS(cond, "uiceby/cuicebymodeldesignstackadd")

CUICEbyModelDesignStackAdd* CUICEbyModelDesignStackAdd::sInstance = nullptr;
UIF::IUIFActionCB* CUICEbyModelDesignStackAdd::sAddAction = nullptr;

namespace {

// Turns a widget value into an entry index by cutting towards zero, 2.9 to 2. The bounds are
// negated comparisons so that NaN fails them too and gives -1, as does a value outside the 32-bit
// range, for which the cast would be undefined.
int32_t entryOf(float v) {
    if (!(v > -2147483648.0f) || !(v < 2147483647.0f)) return -1;
    return static_cast<int32_t>(v);
}

}  // namespace

// ---- entries

CUICEbyModelDesignStackAdd::CModelDesign::CDesignDrawer::CDesignDrawer(CUICEbyCombinedDesign* design, int32_t index)
    : index_(index), design_(design) {
    TQX_CHECK_ADD_STACK(design != nullptr);
}

CUICEbyModelDesignStackAdd::CModelDesign::CDesignDrawer::~CDesignDrawer() {
    if (thumbnail_ == nullptr) return;
    // The bitmap pool outlives the screen: a thumbnail dropped after it goes back all the same.
    if (peg::PegScreen* screen = peg::getPegScreen()) {
        screen->freeBitmap(thumbnail_);
    } else {
        peg::deleteBitmap(thumbnail_);
    }
}

// Renders off screen, then paints the result at once, since this paint found no bitmap. An early
// return leaves thumbnail_ null, so a later paint can try again.
void CUICEbyModelDesignStackAdd::CModelDesign::CDesignDrawer::drawMissing(peg::PegThing* thing) {
    TQX_CHECK_ADD_STACK(thumbnail_ == nullptr);
    peg::PegScreen* screen = peg::getPegScreen();
    UEPI::CUepRect rect;
    if (thing == nullptr || screen == nullptr || !CUICEbyModelDesignStack::thumbnailRect(design_, index_, rect)) {
        return;
    }
    const peg::PegRectangle& outer = thing->realRect();
    UIF::CUIFPanel panel(0, 0, static_cast<int16_t>(outer.width()), static_cast<int16_t>(outer.height()), 0, 0);
    peg::PegBitmap* bitmap = screen->createBitmap(outer.width(), outer.height(), true);
    if (bitmap == nullptr) return;
    const peg::PegRectangle& client = panel.clientRect();
    CViewMapping mapping;
    // yMax goes to the top edge and yMin to the bottom because design y grows upwards while screen
    // y grows downwards. 25 pixels stay free left and right, 4 above and below.
    mapping.fitPerspective(rect.xMin, rect.yMax, rect.xMax, rect.yMin, client.left + 25, client.top + 4,
                           client.right - 25, client.bottom - 4);
    screen->beginDrawToBitmap(&panel, bitmap);
    design_->drawDesign(&panel, mapping, index_, bitmap);
    screen->endDrawToBitmap(bitmap);
    thumbnail_ = bitmap;
    const peg::PegRectangle& at = thing->clientRect();
    UIF::screenDrawBitmap(thing, peg::PegPoint{at.left, at.top}.packed(), thumbnail_, false);
}

CUICEbyModelDesignStackAdd::CModelDesign::CModelDesign(CUICEbyCombinedDesign* design, int32_t index)
    : index_(index), design_(design) {
    TQX_CHECK_ADD_STACK(design != nullptr);
    design_->addDesignCB(this);
}

CUICEbyModelDesignStackAdd::CModelDesign::~CModelDesign() {
    design_->removeDesignCB(this);
    UIF::exchangeRetained(drawer_, static_cast<CDesignDrawer*>(nullptr));
    UIF::exchangeRetained(label_, static_cast<UIF::IUIFTextProvider*>(nullptr));
}

UIF::IUIFBitmapProvider* CUICEbyModelDesignStackAdd::CModelDesign::bitmap() {
    // Made on demand: after onDesignChanged() has dropped the drawer, the next call gets a new one
    // without a bitmap, which is what causes a fresh render.
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CDesignDrawer(design_, index_));
    return drawer_;
}

UIF::IUIFTextProvider* CUICEbyModelDesignStackAdd::CModelDesign::textProvider() {
    return CUICEbyModelDesignStack::numberLabel(design_, index_, label_);
}

bool CUICEbyModelDesignStackAdd::CModelDesign::isSelected() { return index_ == design_->getDesignCount(); }
bool CUICEbyModelDesignStackAdd::CModelDesign::isActive() { return index_ == design_->getSelectedDesignIndex(); }

// A geometry change concerns each entry unless the reason is 1. Without one, reason 4 concerns
// each entry and reason 2 just the whole combination: entry 2 keeps its thumbnail on (false, 2),
// the whole combination loses it.
void CUICEbyModelDesignStackAdd::CModelDesign::onDesignChanged(bool geometryChanged, int reason) {
    const bool concerned = geometryChanged
                               ? reason != 1
                               : (reason == 4 || (index_ == CUICEbyCombinedDesign::kWholeCombination && reason == 2));
    if (!concerned) return;
    UIF::exchangeRetained(drawer_, static_cast<CDesignDrawer*>(nullptr));
    notifyObservers();
}

// ---- actions and the can-select model

CUICEbyModelDesignStackAdd::CActionAddDesign::CActionAddDesign(CUICEbyModelDesignStackAdd* stack,
                                                               UIF::IUIFActionCB* target)
    : stack_(stack), target_(target) {
    TQX_CHECK_ADD_STACK(stack != nullptr);
    if (target_ != nullptr) target_->retain();
}

CUICEbyModelDesignStackAdd::CActionAddDesign::~CActionAddDesign() {
    if (target_ != nullptr) target_->release();
}

// sAddAction takes its own reference, so the armed target stays after this action is gone; a null
// target disarms.
void CUICEbyModelDesignStackAdd::CActionAddDesign::perform(peg::PegThing*) { setAddAction(target_); }

CUICEbyModelDesignStackAdd::CActionSelectDesign::CActionSelectDesign(CUICEbyModelDesignStackAdd* stack,
                                                                     int32_t direction)
    : direction_(direction), stack_(stack) {
    TQX_CHECK_ADD_STACK(stack != nullptr);
}

void CUICEbyModelDesignStackAdd::CActionSelectDesign::perform(peg::PegThing*) { stack_->step(direction_); }

CUICEbyModelDesignStackAdd::CModelCanSelectDesign::CModelCanSelectDesign(CUICEbyCombinedDesign* design,
                                                                         int32_t direction)
    : direction_(direction), design_(design) {
    TQX_CHECK_ADD_STACK(design != nullptr);
    design_->addDesignCB(this);
}

CUICEbyModelDesignStackAdd::CModelCanSelectDesign::~CModelCanSelectDesign() { design_->removeDesignCB(this); }

// Mirrors the limits of step(). With 3 designs and the last one (2) selected, next is off and
// previous is on; at -1, the whole combination, it is the other way round. A single design allows
// neither.
bool CUICEbyModelDesignStackAdd::CModelCanSelectDesign::isEnabled() {
    const int32_t n = design_->getDesignCount();
    const int32_t min = n > 1 ? -1 : 0;
    const int32_t s = design_->getSelectedDesignIndex();
    if (direction_ == 0) return min <= s && s < n - 1;
    if (direction_ == 1) return s > min;
    return true;
}

void CUICEbyModelDesignStackAdd::CModelCanSelectDesign::onDesignChanged(bool, int reason) {
    if (reason != 1) notifyObservers();
}

// ---- the stack

CUICEbyModelDesignStackAdd* CUICEbyModelDesignStackAdd::getInstance(CUICEbyCombinedDesign* design,
                                                                    CUICEbyControl* control) {
    if (sInstance == nullptr) sInstance = new CUICEbyModelDesignStackAdd(design, control);
    return sInstance;
}

CUICEbyModelDesignStackAdd::CUICEbyModelDesignStackAdd(CUICEbyCombinedDesign* design, CUICEbyControl* control)
    : design_(design), control_(control) {
    TQX_CHECK_ADD_STACK(design != nullptr && control != nullptr);
    design_->addDesignCB(this);
}

// Detaches from the design first, so no change can reach the stack while its models go. Resetting
// sInstance lets a later getInstance() build a new stack.
CUICEbyModelDesignStackAdd::~CUICEbyModelDesignStackAdd() {
    design_->removeDesignCB(this);
    setAddAction(nullptr);
    clearDesignModels();
    sInstance = nullptr;
}

// The upper end is the add entry, one past the last design: 3 designs give the range -1 to 3, no
// design gives 0 to 0.
float CUICEbyModelDesignStackAdd::maximum() { return static_cast<float>(design_->getDesignCount()); }
float CUICEbyModelDesignStackAdd::minimum() { return design_->getDesignCount() < 2 ? 0.0f : -1.0f; }
float CUICEbyModelDesignStackAdd::value() { return static_cast<float>(design_->getSelectedDesignIndex()); }

// The add entry is matched by value and not passed to selectDesign(); with no action armed,
// choosing it does nothing.
void CUICEbyModelDesignStackAdd::setValue(float v) {
    if (v != maximum()) {
        design_->selectDesign(entryOf(v));
    } else if (sAddAction != nullptr) {
        sAddAction->perform(nullptr);
    }
}

UIF::CUIFPresentationModel* CUICEbyModelDesignStackAdd::modelForValue(float v) {
    const int32_t entry = entryOf(v);
    if (entry < -1) return nullptr;
    // Entry -1 has place 0 and entry 3 place 4. Places skipped by the resize stay null until their
    // entry is asked for.
    const size_t place = static_cast<size_t>(int64_t{entry} + 1);
    if (models_.size() <= place) models_.resize(place + 1, nullptr);
    if (models_[place] == nullptr) UIF::exchangeRetained(models_[place], new CModelDesign(design_, entry));
    return models_[place];
}

void CUICEbyModelDesignStackAdd::onDesignChanged(bool geometryChanged, int reason) {
    if (reason == 1) return;
    // Cleared before the observers are told, so that a widget asking again in its callback gets
    // new models.
    if (geometryChanged) clearDesignModels();
    notifyObservers();
}

// Stops at maximum() - 1, the last design: with 3 designs, 1 goes to 2 and 2 stays.
void CUICEbyModelDesignStackAdd::step(int32_t direction) {
    const float v = value();
    if (direction == 0 && v < maximum() - 1) setValue(v + 1);
    if (direction == 1 && v > minimum()) setValue(v - 1);
}

void CUICEbyModelDesignStackAdd::clearDesignModels() {
    for (CModelDesign*& model : models_) UIF::exchangeRetained(model, static_cast<CModelDesign*>(nullptr));
    models_.clear();
}

CUICEbyModelDesignStackAdd::CActionAddDesign* CUICEbyModelDesignStackAdd::createActionAddDesign(
    UIF::IUIFActionCB* target) {
    return new CActionAddDesign(this, target);
}

CUICEbyModelDesignStackAdd::CActionSelectDesign* CUICEbyModelDesignStackAdd::createActionSelectDesign(
    int32_t direction) {
    return new CActionSelectDesign(this, direction);
}

CUICEbyModelDesignStackAdd::CModelCanSelectDesign* CUICEbyModelDesignStackAdd::createModelCanSelectDesign(
    int32_t direction) {
    return new CModelCanSelectDesign(design_, direction);
}

void CUICEbyModelDesignStackAdd::setAddAction(UIF::IUIFActionCB* target) { UIF::exchangeRetained(sAddAction, target); }

}  // namespace UICEby
