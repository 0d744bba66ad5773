#pragma once
// Protocol 0 of the add-on device link: the identification exchange. A
// request (field byte type 0) is answered with the machine's identification.
#include "kwl/ckwlhandler.h"

namespace KWL {

class CKWL_CMP : public CKWLHandler {
public:
    static constexpr const char* kIdentification = "CORVANE";

    void handle(KWLI::CKWLPackagePtr package) override;
    void sendIdentification(const KWLI::CKWLPackagePtr& request);
};

}  // namespace KWL
