#pragma once
// "CCmdFFXPushPositionMm": remembers the fabric feed X position in mm in the
// session's position list; fails without a known position.
#include <deque>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"

namespace FFXI {

class CCmdFFXPushPositionMm : public CMDI::ICmd {
public:
    // The session's positions, taken first in, first out.
    class CFFXPositionContext : public CMDI::ICmdContext {
    public:
        void push(float mm) { positions_.push_back(mm); }
        // False when empty.
        bool pop(float& mm);

    private:
        std::deque<float> positions_;
    };

    static constexpr const char* kClassName = "CCmdFFXPushPositionMm";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace FFXI
