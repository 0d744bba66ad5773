#pragma once
// "CCmdMACChangeToPreviousSystemMode": asks the machine controller to return to the previous mode and waits for the
// result.
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "maci/cpreviousmodecmd.h"

namespace MACI {

class CCmdMACChangeToPreviousSystemMode
    : public CPreviousModeCmd,
      public CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeSender {
public:
    static constexpr const char* kClassName = "CCmdMACChangeToPreviousSystemMode";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    void sendRequest() override { send(); }
};

}  // namespace MACI
