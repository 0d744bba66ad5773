#pragma once
// Asks every parameter owner to make its current values the stored settings.
#include "pari/cmsgparsaveparametersettings.h"
#include "uici/cuiactioncontainer.h"

namespace UICUtil {

class CUIActionParamApplyAndSave : public UICI::CUIActionContainer,
                                   public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    // Sends the save request only; held actions are not performed.
    void performWithValue(float value) override;
    // Unlike a plain container, the last release deletes it.
    void destroyIfUnreferenced() override;
    bool create() override;
    void terminate() override;
};

}  // namespace UICUtil
