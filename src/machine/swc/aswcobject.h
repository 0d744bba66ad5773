#pragma once
// The common base of the sewing controller's parts: the controller keeps and
// deletes its parts through it.

namespace SWC {

class ASwcObject {
public:
    virtual ~ASwcObject() = default;
};

}  // namespace SWC
