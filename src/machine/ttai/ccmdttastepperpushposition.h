#pragma once
// "CCmdTTAStepperPushPosition": remembers the tension stepper's reported
// position in the session's position list; nothing moves.
#include <cstdint>
#include <deque>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"

namespace TTAI {

class CCmdTTAStepperPushPosition : public CMDI::ICmd {
public:
    // The session's positions, taken first in, first out.
    class CTTAPositionContext : public CMDI::ICmdContext {
    public:
        void push(int32_t position) { positions_.push_back(position); }
        // The oldest position; false when empty.
        bool pop(int32_t& position);

    private:
        std::deque<int32_t> positions_;
    };

    static constexpr const char* kClassName = "CCmdTTAStepperPushPosition";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace TTAI
