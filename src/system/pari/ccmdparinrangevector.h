#pragma once
// "CCmdPARInRangeVector": succeeds when "Value" lies in the ranges of the
// vector parameter "Parameter" (a reference; its effective value is tested).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace PARI {

class CCmdPARInRangeVector : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARInRangeVector";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the reference.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    // Resolves the reference again.
    void attachChildren() override;
    void execute() override;

private:
    void resolve();

    std::string parameter_;
    double value_ = 0;
    double tolerance_ = 0;
    int32_t paramId_ = -1;
    int32_t layer_ = 2;
};

}  // namespace PARI
