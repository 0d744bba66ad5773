#pragma once
// Collects the values an owner writes on a port; each flush with something
// written hands the bytes to the port's sender as one record. Releasing the
// writer flushes.
#include <cstdint>
#include <string>

#include "seri/crecordwriter.h"

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender;

class CSpdWriter : public SERI::CRecordWriter {
public:
    CSpdWriter(uint8_t port, SPDI::IProtokollCB* callback, CSpdSender* sender);
    ~CSpdWriter() override;

protected:
    void recordWritten(std::string&& record) override;

private:
    uint8_t port_;
    SPDI::IProtokollCB* callback_;
    CSpdSender* sender_;
};

}  // namespace SPDS
