#pragma once
// Asks one of the foot's versions by the class-wide kind byte: "E" application,
// "B" boot loader, "H" hardware revision. The answer's first byte, whatever
// was asked, names the entry of the identity record that takes the four
// characters behind it.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetVersion : public CDqpExchange {
public:
    CGetVersion(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CGetVersion", 5) {}
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }
    // Read when a command executes; shared by every instance.
    static void setVersionKind(char kind) { versionKind_ = kind; }
    static char getVersionKind() { return versionKind_; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return &versionKind_;
    }
    bool accept() override { return at(0) == 'E' || at(0) == 'B' || at(0) == 'H'; }
    void report() override;

private:
    static inline char versionKind_ = 0;
    CDqpVersions* versions_ = nullptr;
};

}  // namespace ASL
