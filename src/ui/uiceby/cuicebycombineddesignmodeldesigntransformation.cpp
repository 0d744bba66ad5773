#include "uiceby/cuicebycombineddesign.h"

#include <cmath>
#include <vector>

#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

// ---- transformation models

float CUICEbyCombinedDesign::CModelDesignTransformation::sEditValues[kKinds] = {};
std::vector<CUICEbyCombinedDesign::CModelDesignTransformation*>
    CUICEbyCombinedDesign::CModelDesignTransformation::sInstances;
bool CUICEbyCombinedDesign::CModelDesignTransformation::sApplying = false;
namespace {

// Default, minimum and maximum of each transformation kind 0-22.
struct CTransformationRange {
    float defaultValue;
    float minimum;
    float maximum;
};

CTransformationRange rangeOf(int32_t kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {0, -100000, 100000};
        case 5:
        case 6:
            return {0, -360, 360};
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            return {100, 0.1f, 1000};
        case 14:
        case 15:
        case 16:
            return {0, 0, 1};
        case 17:
            return {8, 0.5f, 12.7f};
        case 18:
            return {100, 25, 300};
        case 19:
        case 20:
            return {0, -100, 100};
        case 21:
        case 22:
            return {0, 0, 500};
        default:
            return {0, 0, 0};
    }
}

constexpr int32_t kProcessingFactorKind = 18;

}  // namespace

CUICEbyCombinedDesign::CModelDesignTransformation::CModelDesignTransformation(CUICEbyCombinedDesign* owner,
                                                                              int32_t kind, bool immediate)
    : immediate_(immediate), kind_(kind), owner_(owner) {
    TQX_CHECK_OWNER(owner);
    TQX_CHECK_DESIGN(kind >= 0 && kind < kKinds);
    sInstances.push_back(this);
    sEditValues[kind_] = currentValue();
    owner_->retain();
    owner_->addDesignCB(this);
    formatText();
}

CUICEbyCombinedDesign::CModelDesignTransformation::~CModelDesignTransformation() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
    owner_->removeDesignCB(this);
    owner_->release();
    std::erase(sInstances, this);
}

float CUICEbyCombinedDesign::CModelDesignTransformation::currentValue() {
    const CTransformedDesign* r = owner_->findDesignRecord(owner_->getSelectedDesign());
    if (r == nullptr) return 0;
    switch (kind_) {
        case 0:
        case 1:
            return static_cast<float>(r->getPositionX());
        case 2:
        case 3:
            return static_cast<float>(r->getPositionY());
        case 5:
        case 6:
            return r->getAngle();
        case 8:
        case 9:
            return r->getScale();
        case 10:
        case 11:
            return r->getScaleX();
        case 12:
        case 13:
            return r->getScaleY();
        case 14:
            return r->isMirroredHorizontally() ? 1.0f : 0.0f;
        case 15:
            return r->isMirroredVertically() ? 1.0f : 0.0f;
        case 16:
            return r->getProcessing().stitchLengthEnabled ? 1.0f : 0.0f;
        case 17:
            return r->getProcessing().stitchLength;
        case kProcessingFactorKind:
            return r->getProcessing().density;
        case 19:
        case 20:
            return r->getLetteringValue1();
        case 21:
        case 22:
            return static_cast<float>(r->getLetteringValue2());
        default:
            return 0;
    }
}

float CUICEbyCombinedDesign::CModelDesignTransformation::value() {
    const float x = immediate_ ? currentValue() : sEditValues[kind_];
    if (kind_ == kProcessingFactorKind) return static_cast<float>(combined::truncated(x * 100 + 0.5f));
    return x;
}

void CUICEbyCombinedDesign::CModelDesignTransformation::setValue(float v) {
    if (kind_ == kProcessingFactorKind) v /= 100;
    if (immediate_) {
        owner_->applyTransformation(kind_, v, 0);
        return;
    }
    pending_ = true;
    sEditValues[kind_] = v;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        if (model->kind_ != kind_) continue;
        model->formatText();
        model->notifyObservers();
    }
}

float CUICEbyCombinedDesign::CModelDesignTransformation::defaultValue() { return rangeOf(kind_).defaultValue; }
float CUICEbyCombinedDesign::CModelDesignTransformation::maximum() { return rangeOf(kind_).maximum; }
float CUICEbyCombinedDesign::CModelDesignTransformation::minimum() { return rangeOf(kind_).minimum; }

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelDesignTransformation::textProvider() {
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

bool CUICEbyCombinedDesign::CModelDesignTransformation::isEnabled() {
    return owner_->isEditFunctionAllowed(kind_) && !owner_->isEmpty();
}

bool CUICEbyCombinedDesign::CModelDesignTransformation::isActive() {
    return std::fabs(value() - defaultValue()) >= 0.001f && !owner_->isEmpty();
}

void CUICEbyCombinedDesign::CModelDesignTransformation::formatText() {
    const float x = value();
    if (kind_ == 17) {
        combined::format(text_, "%.1f mm", static_cast<double>(x));
    } else if (kind_ == kProcessingFactorKind) {
        combined::format(text_, "%d %%", combined::truncated(x));
    } else {
        combined::format(text_, "%d", combined::truncated(x));
    }
}

void CUICEbyCombinedDesign::CModelDesignTransformation::onDesignChanged(bool, int) {
    if (sApplying) return;
    sEditValues[kind_] = currentValue();
    formatText();
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelDesignTransformation::finishPending(bool commit) {
    if (!commit) {
        sEditValues[kind_] = currentValue();
        return;
    }
    if (!immediate_ && pending_ && sEditValues[kind_] != currentValue()) {
        owner_->applyTransformation(kind_, sEditValues[kind_], 0);
    }
    pending_ = false;
}

void CUICEbyCombinedDesign::CModelDesignTransformation::applyPending(bool commit) {
    sApplying = true;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        model->finishPending(commit);
    }
    sApplying = false;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        sEditValues[model->kind_] = model->currentValue();
        model->formatText();
        model->notifyObservers();
    }
}

}  // namespace UICEby
