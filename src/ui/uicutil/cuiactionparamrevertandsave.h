#pragma once
// Returns every parameter that may have a user layer to its factory value and
// stores that: performing sends clear TEMP, clear USER and save, in this order.
#include "uici/cuiactioncontainer.h"

namespace UICUtil {

class CUIActionParamRevertAndSave : public UICI::CUIActionContainer {
public:
    // Makes the three actions as its things and its actions.
    bool create() override;
    // Unlike a plain container, the last release deletes it (and so its actions).
    void destroyIfUnreferenced() override;
    void terminate() override;
};

}  // namespace UICUtil
