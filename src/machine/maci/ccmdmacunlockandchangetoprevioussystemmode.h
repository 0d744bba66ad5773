#pragma once
// "CCmdMACUnlockAndChangeToPreviousSystemMode": removes one mode-change lock, asks for the previous mode and waits for
// the result.
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "maci/cpreviousmodecmd.h"

namespace MACI {

class CCmdMACUnlockAndChangeToPreviousSystemMode
    : public CPreviousModeCmd,
      public CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender {
public:
    static constexpr const char* kClassName = "CCmdMACUnlockAndChangeToPreviousSystemMode";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    void sendRequest() override { send(); }
};

}  // namespace MACI
