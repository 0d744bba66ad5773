#pragma once
// The base of a datagram context: the port numbers it owns (ranges) and its
// open ports, which it creates for their owners and enters in its receiver's table.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/omprotected.h"

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CProtokollPort;
class CSpdReceiver;
class CSpdSender;

class CSpdContext {
public:
    CSpdContext() = default;
    virtual ~CSpdContext() = default;
    CSpdContext(const CSpdContext&) = delete;
    CSpdContext& operator=(const CSpdContext&) = delete;

    // Removes the port from both tables (fatal when it is not open here) and deletes it.
    virtual void closePort(CProtokollPort* port);
    // A new port, or null when no range of the context holds the number. A null
    // callback, a context without its parts or a number open already is fatal.
    virtual CProtokollPort* openPort(uint8_t portNumber, SPDI::IProtokollCB* callback);

    // Appends the number of every open port, ascending.
    void collectOpenPorts(std::vector<uint8_t>& numbers) const;
    void addRange(uint8_t lower, uint8_t upper);
    bool ownsPort(uint8_t portNumber) const;
    bool isOpen(const CProtokollPort* port) const;

protected:
    void setParts(CSpdReceiver* receiver, CSpdSender* sender);
    // Removes the port from both tables without deleting it.
    void removePort(CProtokollPort* port);

private:
    struct Range {
        uint8_t lower;
        uint8_t upper;
    };

    OMProtected lock_;
    std::vector<Range> ranges_;
    std::map<uint8_t, CProtokollPort*> ports_;
    CSpdReceiver* receiver_ = nullptr;
    CSpdSender* sender_ = nullptr;
};

}  // namespace SPDS
