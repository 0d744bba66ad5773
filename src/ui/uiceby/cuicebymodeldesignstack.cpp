/*
 * Presents the designs of a combination as a range of values, where each value is a design index
 * and -1 is an extra entry once there are two or more designs. Entries hold only the combined
 * design and an index, and ask the design for selection, extents and drawing when needed. Setting
 * a new value selects that design, while setting the current value again runs an edit action
 * shared by all stacks. Changes to the design come back through a callback and are passed on to
 * the observers.
 */
#include "uiceby/cuicebymodeldesignstack.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uepi/idesign.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICEby {

#define TQX_CHECK_STACK(cond) TQX_CHECK_AS(cond, "uiceby/cuicebymodeldesignstack")

UIF::IUIFActionCB* CUICEbyModelDesignStack::sEditAction = nullptr;

namespace {

// Cuts toward zero, so 2.9 gives 2. The comparisons are negated so that NaN also fails them and
// gives -1, like a value outside the int32_t range, for which the cast would be undefined.
int32_t cutToIndex(float v) {
    if (!(v > -2147483648.0f) || !(v < 2147483647.0f)) return -1;
    return static_cast<int32_t>(v);
}

}  // namespace

bool CUICEbyModelDesignStack::thumbnailRect(CUICEbyCombinedDesign* design, int32_t index, UEPI::CUepRect& rect) {
    UEPI::IDesign* shown = design->getDesign(index);
    if (shown == nullptr) return false;
    rect = design->getExtent(shown);
    CUICEbyModelHoop* hoop = design->getHoopModel();
    // The -1 entry of several designs is framed by the whole hoop, starting at 0,0, instead of by
    // the extent of the stitches.
    if (index < 0 && design->getDesignCount() > 1 && hoop != nullptr) {
        int32_t width = 0;
        int32_t height = 0;
        hoop->getHoopSize(width, height);
        rect.xMin = 0;
        rect.xMax = width;
        rect.yMin = 0;
        rect.yMax = height;
    }
    // A wide rectangle is made taller by moving yMax only. With x from 0 to 100 and y from 0 to
    // 50, yMax becomes 101.
    if (int64_t{rect.yMax} - rect.yMin < int64_t{rect.xMax} - rect.xMin)
        rect.yMax = rect.yMin + (rect.xMax - rect.xMin + 1);
    return true;
}

// The neutral values are 0 for position, angle and lettering, 100 for the scales and 1.0 for
// density. A design without a record counts as not transformed.
bool CUICEbyModelDesignStack::isTransformed(CUICEbyCombinedDesign* design, UEPI::IDesign* which) {
    const CUICEbyCombinedDesign::CTransformedDesign* r = design->findDesignRecord(which);
    return r != nullptr &&
           (r->isMirroredHorizontally() || r->isMirroredVertically() || r->getPositionX() != 0 ||
            r->getPositionY() != 0 || r->getAngle() != 0 || r->getScale() != 100 || r->getScaleX() != 100 ||
            r->getScaleY() != 100 || r->getLetteringValue1() != 0 || r->getLetteringValue2() != 0 ||
            r->getProcessing().density != 1.0f || r->getProcessing().stitchLengthEnabled);
}

// ---- entries

CUICEbyModelDesignStack::CModelDesign::CDesignDrawer::CDesignDrawer(CUICEbyCombinedDesign* design, int32_t index)
    : index_(index), design_(design) {
    TQX_CHECK_STACK(design != nullptr);
}

void CUICEbyModelDesignStack::CModelDesign::CDesignDrawer::drawMissing(peg::PegThing* thing) {
    UEPI::CUepRect rect;
    if (thing == nullptr || !thumbnailRect(design_, index_, rect)) return;
    const peg::PegRectangle& client = thing->clientRect();
    const int32_t h = client.height();
    CViewMapping mapping;
    // yMax goes in before yMin because design y grows upward and screen y downward. The right edge
    // comes from the height: a client area at left 0 with height 60 draws between x 25 and 59,
    // however wide it is.
    mapping.fitPerspective(rect.xMin, rect.yMax, rect.xMax, rect.yMin, client.left + 25, client.top + 4,
                           client.left + h - 1, client.bottom - 4);
    design_->drawDesign(thing, mapping, index_);
}

CUICEbyModelDesignStack::CModelDesign::CModelDesign(CUICEbyCombinedDesign* design, int32_t index)
    : index_(index), design_(design) {
    TQX_CHECK_STACK(design != nullptr);
}

CUICEbyModelDesignStack::CModelDesign::~CModelDesign() {
    UIF::exchangeRetained(drawer_, static_cast<CDesignDrawer*>(nullptr));
    UIF::exchangeRetained(label_, static_cast<UIF::IUIFTextProvider*>(nullptr));
}

UIF::IUIFBitmapProvider* CUICEbyModelDesignStack::CModelDesign::bitmap() {
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CDesignDrawer(design_, index_));
    return drawer_;
}

UIF::IUIFTextProvider* CUICEbyModelDesignStack::numberLabel(CUICEbyCombinedDesign* design, int32_t index,
                                                            UIF::IUIFTextProvider*& label) {
    // The -1 entry and a lone design get no label, so the result may be null. Index 0 shows as
    // "1", and a label once made is reused.
    if (label == nullptr && design->getDesignCount() > 1 && index >= 0) {
        char text[20];
        std::snprintf(text, sizeof text, "%d", index + 1);
        UIF::exchangeRetained(label, static_cast<UIF::IUIFTextProvider*>(new UIF::CUIFSimpleTextProvider(text, true)));
    }
    return label;
}

UIF::IUIFTextProvider* CUICEbyModelDesignStack::CModelDesign::textProvider() {
    return numberLabel(design_, index_, label_);
}

bool CUICEbyModelDesignStack::CModelDesign::isActive() { return index_ == design_->getSelectedDesignIndex(); }

bool CUICEbyModelDesignStack::CModelDesign::isSelected() {
    return isActive() && isTransformed(design_, design_->getSelectedDesign());
}

// ---- the edit action

CUICEbyModelDesignStack::CActionEditDesign::CActionEditDesign(CUICEbyModelDesignStack* stack, UIF::IUIFActionCB* target)
    : stack_(stack), target_(target) {
    TQX_CHECK_STACK(stack != nullptr);
    if (target_ != nullptr) target_->retain();
}

CUICEbyModelDesignStack::CActionEditDesign::~CActionEditDesign() {
    if (target_ != nullptr) target_->release();
}

// Edits nothing itself; it installs the target that setValue() runs when the current entry is
// chosen again. A null target clears the slot.
void CUICEbyModelDesignStack::CActionEditDesign::perform(peg::PegThing*) { setEditAction(target_); }

// ---- the stack

CUICEbyModelDesignStack::CUICEbyModelDesignStack(CUICEbyCombinedDesign* design, CUICEbyControl* control)
    : design_(design), control_(control) {
    TQX_CHECK_STACK(design != nullptr && control != nullptr);
    design_->addDesignCB(this);
}

CUICEbyModelDesignStack::~CUICEbyModelDesignStack() {
    // The design was given a raw pointer to this stack, so it must outlive the stack, and the
    // callback has to go before the stack does.
    design_->removeDesignCB(this);
    // The slot is static, so destroying one stack clears the edit action for every other stack
    // too.
    setEditAction(nullptr);
}

float CUICEbyModelDesignStack::maximum() {
    const int32_t n = design_->getDesignCount();
    return static_cast<float>(n > 0 ? n - 1 : -1);
}

// With no designs the range is 0 to -1, which is empty. One design gives 0 to 0, three give -1 to
// 2.
float CUICEbyModelDesignStack::minimum() { return design_->getDesignCount() < 2 ? 0.0f : -1.0f; }

UIF::CUIFPresentationModel* CUICEbyModelDesignStack::modelForValue(float v) {
    return new CModelDesign(design_, cutToIndex(v));
}

float CUICEbyModelDesignStack::value() { return static_cast<float>(design_->getSelectedDesignIndex()); }

void CUICEbyModelDesignStack::setValue(float v) {
    // The floats are compared before cutting, so 2.5 while 2 is selected selects 2 again rather
    // than running the edit action.
    if (v != value()) {
        design_->selectDesign(cutToIndex(v));
    } else if (sEditAction != nullptr) {
        sEditAction->perform(nullptr);
    }
}

void CUICEbyModelDesignStack::onDesignChanged(bool, int) { notifyObservers(); }

CUICEbyModelDesignStack::CActionEditDesign* CUICEbyModelDesignStack::createActionEditDesign(UIF::IUIFActionCB* target) {
    return new CActionEditDesign(this, target);
}

void CUICEbyModelDesignStack::setEditAction(UIF::IUIFActionCB* target) { UIF::exchangeRetained(sEditAction, target); }

}  // namespace UICEby
