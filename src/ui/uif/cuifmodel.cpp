#include "uif/cuifmodel.h"

#include <algorithm>

namespace UIF {

void CUIFModel::notifyObservers() {
    // The end is read anew after every call: an observer added meanwhile is told too.
    for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->modelChanged();
}

void CUIFModel::addObserver(CUIFModelCB* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void CUIFModel::removeObserver(CUIFModelCB* observer) {
    for (size_t i = observers_.size(); i-- > 0;)
        if (observers_[i] == observer) observers_.erase(observers_.begin() + i);
}

}  // namespace UIF
