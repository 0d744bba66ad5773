#include "uif/cuifdefaultvaluemodel.h"

namespace UIF {

void CUIFDefaultValueModel::change(float& field, float value) {
    // A NaN never equals anything: it always counts as a change.
    if (!(field != value)) return;
    field = value;
    notifyObservers();
}

void CUIFDefaultValueModel::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    notifyObservers();
}

void CUIFDefaultValueModel::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    notifyObservers();
}

}  // namespace UIF
