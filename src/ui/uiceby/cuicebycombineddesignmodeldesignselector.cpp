#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelDesignSelector::CModelDesignSelector(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
    UIF::exchangeRetained(lettering_, new CModelIsLetteringDesign(owner));
}

CUICEbyCombinedDesign::CModelDesignSelector::~CModelDesignSelector() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
    UIF::exchangeRetained(lettering_, static_cast<CModelIsLetteringDesign*>(nullptr));
}

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelDesignSelector::textProvider() {
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

bool CUICEbyCombinedDesign::CModelDesignSelector::isActive() { return owner_->getSelectedDesignIndex() < 0; }
bool CUICEbyCombinedDesign::CModelDesignSelector::isVisible() { return owner_->getDesignCount() > 1; }
float CUICEbyCombinedDesign::CModelDesignSelector::maximum() {
    return static_cast<float>(owner_->getDesignCount() - 1);
}
float CUICEbyCombinedDesign::CModelDesignSelector::value() {
    return static_cast<float>(owner_->getSelectedDesignIndex());
}
void CUICEbyCombinedDesign::CModelDesignSelector::setValue(float v) { owner_->selectDesign(combined::truncated(v)); }

void CUICEbyCombinedDesign::CModelDesignSelector::refresh() {
    const int32_t index = owner_->getSelectedDesignIndex();
    if (index == kWholeCombination) {
        text_[0] = '\0';
    } else {
        combined::format(text_, "%d", index + 1);
    }
    notifyObservers();
    lettering_->notifyObservers();
}

}  // namespace UICEby
