#pragma once
// "CCmdFFYPushPosition": remembers the fabric feed Y step position in the
// session's position list; fails while the position is unknown.
#include <cstdint>
#include <deque>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"

namespace FFYI {

class CCmdFFYPushPosition : public CMDI::ICmd {
public:
    // The session's step positions, taken first in, first out.
    class CFFYPositionContext : public CMDI::ICmdContext {
    public:
        void push(int32_t steps) { positions_.push_back(steps); }
        // False when empty.
        bool pop(int32_t& steps);

    private:
        std::deque<int32_t> positions_;
    };

    static constexpr const char* kClassName = "CCmdFFYPushPosition";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace FFYI
