#pragma once
// Follows the segment-change link: the links of the current pattern are set by
// // the length-control mode when its scope is entered and cleared when it
// // changes.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSegmentChange : public COutOperation {
public:
    explicit COutOpSegmentChange(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    void setSegmentChangeLinks(bool value);
};

}  // namespace SWC
