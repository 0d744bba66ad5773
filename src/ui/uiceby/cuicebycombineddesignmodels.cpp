/*
 * Adapts the state of one combined design to the values, texts and visibility flags of the user
 * interface. Models and actions hold a plain pointer to the owner, so the owner has to outlive
 * them; value and visibility queries ask it afresh. Models with text keep a buffer that their
 * refresh fills before it notifies observers, so a change in the owner reaches the text only
 * through a refresh. Writes go the other way, through setValue or performWithValue into the
 * owner's own methods.
 */
#include "uiceby/cuicebycombineddesignmodels.h"

#include "uepi/idesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

template <size_t N>
CUICEbyCombinedDesign::CTextModel<N>::CTextModel(CUICEbyCombinedDesign* owner)
    : UIF::CUIFSimpleTextPresentationModel(text_, false), owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

// The template's constructor is defined in this source file rather than in the header, so a buffer
// size used elsewhere needs an explicit instantiation here; a new size without one fails to link.
template class CUICEbyCombinedDesign::CTextModel<20>;
template class CUICEbyCombinedDesign::CTextModel<32>;
template class CUICEbyCombinedDesign::CTextModel<52>;

void CUICEbyCombinedDesign::CModelDesignWidth::refresh() {
    // The extent is in tenths of a millimetre and the division drops the rest: a width of 1239
    // gives "123 mm".
    combined::format(text_, "%d mm", combined::extentWidth(owner_->getExtent(owner_->getSelectedDesign())) / 10);
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelDesignHeight::refresh() {
    combined::format(text_, "%d mm", combined::extentHeight(owner_->getExtent(owner_->getSelectedDesign())) / 10);
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelDesignExtent::refresh() {
    const UEPI::CUepRect extent = owner_->getExtent(owner_->getSelectedDesign());
    combined::format(text_, "%dx%d mm", combined::extentWidth(extent) / 10, combined::extentHeight(extent) / 10);
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelStitchingTime::refresh() {
    const int32_t minutes = owner_->getStitchingTime(owner_->getSelectedDesign());
    if (minutes <= 0) {
        combined::format(text_, "%s", "< 1 min.");
    } else {
        combined::format(text_, "%d min.", minutes);
    }
    notifyObservers();
}

CUICEbyCombinedDesign::CModelDesignSelector::CModelDesignSelector(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
    // Created here rather than on demand, because refresh notifies it without a null test.
    UIF::exchangeRetained(lettering_, new CModelIsLetteringDesign(owner));
}

CUICEbyCombinedDesign::CModelDesignSelector::~CModelDesignSelector() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
    UIF::exchangeRetained(lettering_, static_cast<CModelIsLetteringDesign*>(nullptr));
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelDesignSelector::textProvider() {
    // Built on the first request and kept, so later calls return the same provider until the
    // destructor gives up the reference.
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

bool CUICEbyCombinedDesign::CModelDesignSelector::isActive() { return owner_->getSelectedDesignIndex() < 0; }
bool CUICEbyCombinedDesign::CModelDesignSelector::isVisible() { return owner_->getDesignCount() > 1; }
float CUICEbyCombinedDesign::CModelDesignSelector::maximum() {
    // With three designs the range runs from -1, the whole combination, to 2.
    return static_cast<float>(owner_->getDesignCount() - 1);
}
float CUICEbyCombinedDesign::CModelDesignSelector::value() {
    return static_cast<float>(owner_->getSelectedDesignIndex());
}
void CUICEbyCombinedDesign::CModelDesignSelector::setValue(float v) { owner_->selectDesign(combined::truncated(v)); }

void CUICEbyCombinedDesign::CModelDesignSelector::refresh() {
    const int32_t index = owner_->getSelectedDesignIndex();
    // The index counts from zero but the text from one, so index 0 reads "1"; the whole
    // combination gets an empty text.
    if (index == kWholeCombination) {
        text_[0] = '\0';
    } else {
        combined::format(text_, "%d", index + 1);
    }
    notifyObservers();
    // The lettering model depends on the same selection but has no refresh of its own, so it is
    // notified from here.
    lettering_->notifyObservers();
}

CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign::CModelIsLetteringDesign(
    CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign::isVisible() {
    UEPI::IDesign* design = owner_->getSelectedDesign();
    return design != nullptr && design->getLetteringData() != nullptr;
}

CUICEbyCombinedDesign::CModelHoopPosMode::CModelHoopPosMode(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelHoopPosMode::isActive() { return owner_->getHoopPosMode(); }
float CUICEbyCombinedDesign::CModelHoopPosMode::value() { return owner_->getHoopPosMode() ? 1.0f : 0.0f; }
void CUICEbyCombinedDesign::CModelHoopPosMode::setValue(float v) { owner_->setHoopPosMode(v > 0); }

// The condition is a plain function pointer, so only captureless lambdas fit. It runs on each
// query and its result is not cached, so observers need a notification to learn of a change.
CUICEbyCombinedDesign::CModelAvailability::CModelAvailability(CUICEbyCombinedDesign* owner, Condition condition)
    : owner_(owner), condition_(condition) {
    TQX_CHECK_OWNER(owner);
}

CUICEbyCombinedDesign::CModelCanDeleteSelectedDesign::CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.canDeleteSelectedDesign(); }) {}

CUICEbyCombinedDesign::CModelCanCloneSelectedDesign::CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.canCloneSelectedDesign(); }) {}

CUICEbyCombinedDesign::CModelHasMultipleStopLayers::CModelHasMultipleStopLayers(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.getStopLayerCount() > 1; }) {}

CUICEbyCombinedDesign::CModelHasDesign::CModelHasDesign(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelHasDesign::isVisible() { return !owner_->isEmpty(); }

CUICEbyCombinedDesign::CModelInsideHoop::CModelInsideHoop(CUICEbyCombinedDesign* owner, bool inside)
    : owner_(owner), inside_(inside) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelInsideHoop::isVisible() {
    // Beyond only where the drawer draws the hoop's outline red: a design and a selected hoop.
    const bool beyond = owner_->hoop_ != nullptr && owner_->hoop_->hasSelectedHoop() && !owner_->isEmpty() &&
                        !owner_->isDesignInsideHoop();
    // With inside_ false this is visible exactly when beyond is true, with inside_ true exactly
    // when it is false, so two models of opposite setting complement each other.
    return beyond != inside_;
}

CUICEbyCombinedDesign::CActionDeleteSelectedDesign::CActionDeleteSelectedDesign(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

// The action is a plain trigger: the value passed in is ignored.
void CUICEbyCombinedDesign::CActionDeleteSelectedDesign::performWithValue(float) { owner_->deleteSelectedDesign(); }

CUICEbyCombinedDesign::CActionCloneSelectedDesign::CActionCloneSelectedDesign(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CActionCloneSelectedDesign::performWithValue(float) { owner_->cloneSelectedDesign(); }

}  // namespace UICEby
