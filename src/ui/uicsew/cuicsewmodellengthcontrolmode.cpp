#include "uicsew/cuicsewmodellengthcontrolmode.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicsew/uicsewparameters.h"

namespace UICSew {

namespace {

bool isOn(int32_t id) {
    bool on = false;
    return currentBool(id, on) && on;
}

}  // namespace

CUICSewModelLengthControlMode::CUICSewModelLengthControlMode(UICI::CUIParameters* parameters, int32_t buttonIndex)
    : buttonIndex_(buttonIndex) {
    TQX_CHECK(parameters != nullptr);
    for (size_t i = 0; i < std::size(kObserved); ++i)
        UIF::exchangeObserved(adapters_[i], parameters->adapter(kObserved[i]), this);
}

CUICSewModelLengthControlMode::~CUICSewModelLengthControlMode() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

bool CUICSewModelLengthControlMode::isSelected() {
    int32_t mode = 0;
    return buttonIndex_ == 5 && currentLong(kLengthControlMode, mode) && mode == 3;
}

bool CUICSewModelLengthControlMode::isEnabled() {
    if (isOn(kModeIsCombination)) return false;
    const bool mode = hasCurrentValue(kLengthControlMode);
    switch (buttonIndex_) {
        case 0:
        case 1:
            return mode && (hasCurrentValue(kMmCounterIsActive) || hasCurrentValue(kLmsIsActive) ||
                            hasCurrentValue(kManualIsActive));
        case 2:
            return mode && hasCurrentValue(kManualIsActive);
        case 3:
        case 4:
        case 5:
            return hasCurrentValue(kStitchCounterIsActive);
        case 6:
            return mode;
        default:
            return false;
    }
}

bool CUICSewModelLengthControlMode::isActive() {
    if (buttonIndex_ == 6) {
        if (isOn(kModeIsCombination)) return false;
        for (int32_t id :
             {kMmCounterIsActive, kLmsIsActive, kManualIsActive, kStitchCounterIsActive, kLengthControlMode})
            if (hasCurrentValue(id)) return true;
        return false;
    }
    int32_t mode = 0;
    if (!currentLong(kLengthControlMode, mode)) return false;
    switch (mode) {
        case 1:
        case 7:
            return buttonIndex_ == 1;
        case 2:
            return buttonIndex_ == 3 || buttonIndex_ == 5;
        case 3:
            return buttonIndex_ == 4 || buttonIndex_ == 5;
        case 4:
            return buttonIndex_ == 2;
        case 5:
        case 6:
            return buttonIndex_ == 0;
        default:
            return false;
    }
}

void CUICSewModelLengthControlMode::toggle(int32_t id) { sendBool(id, !isOn(id)); }

void CUICSewModelLengthControlMode::setValue(float) {
    switch (buttonIndex_) {
        case 0:
            toggle(hasCurrentValue(kMmCounterIsActive) ? kMmCounterIsActive : kLmsIsActive);
            break;
        case 1:
            sendBool(hasCurrentValue(kMmCounterIsActive) ? kMmCounterIsActive : kLmsIsActive, false);
            break;
        case 2:
            sendBool(kManualIsActive, true);
            break;
        case 3:
            sendBool(kStitchCounterIsActive, true);
            break;
        case 4:
            sendBool(kStitchCounterIsActive, false);
            break;
        case 5:
            toggle(kStitchCounterIsActive);
            break;
        default:
            break;
    }
}

}  // namespace UICSew
