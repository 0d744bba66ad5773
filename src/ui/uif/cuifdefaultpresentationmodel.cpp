#include "uif/cuifdefaultpresentationmodel.h"

namespace UIF {

void CUIFDefaultPresentationModel::change(bool& flag, bool on) {
    if (flag == on) return;
    flag = on;
    notifyObservers();
}

}  // namespace UIF
