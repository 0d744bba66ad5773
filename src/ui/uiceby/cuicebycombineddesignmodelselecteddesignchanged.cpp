/*
 * Tracks whether the selected design differs from its untransformed state and notifies observers
 * only when that answer flips. It stays registered with the owner as a design callback for its
 * whole lifetime, so the owner must outlive it.
 */
#include "uiceby/cuicebycombineddesign.h"

#include <cmath>

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelSelectedDesignChanged::CModelSelectedDesignChanged(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
    owner_->addDesignCB(this);
}

CUICEbyCombinedDesign::CModelSelectedDesignChanged::~CModelSelectedDesignChanged() { owner_->removeDesignCB(this); }

void CUICEbyCombinedDesign::CModelSelectedDesignChanged::onDesignChanged(bool, int) { updateTransformed(); }

void CUICEbyCombinedDesign::CModelSelectedDesignChanged::updateTransformed() {
    const bool old = transformed_;
    const CTransformedDesign* r = owner_->findDesignRecord(owner_->getSelectedDesign());
    // A scale of 100 means unscaled, compared with a tolerance: 100.0005 still counts as 100 while
    // 100.002 does not.
    auto is100 = [](float v) { return std::fabs(v - 100.0f) < 0.001f; };
    // Without a record for the selection the flag is false.
    transformed_ = r != nullptr &&
                   (r->isMirroredHorizontally() || r->isMirroredVertically() || r->getPositionX() != 0 ||
                    r->getPositionY() != 0 || r->getAngle() != 0 || !is100(r->getScale()) || !is100(r->getScaleX()) ||
                    !is100(r->getScaleY()) || r->getLetteringValue1() != 0 || r->getLetteringValue2() != 0 ||
                    r->getProcessing().density != 1.0f || r->getProcessing().stitchLengthEnabled);
    if (transformed_ != old) notifyObservers();
}

}  // namespace UICEby
