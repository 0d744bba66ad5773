#pragma once
// The texts of ports 5 and 6: an object's attributes in the attribute XML
// format, and one text per protocol record.
#include <cstdint>
#include <string>

namespace SERI {
class IComplexType;
}
namespace SPDI {
class IProtokollPort;
}

namespace MGC {

// Appends the object's attributes to text.
void writeAttributes(SERI::IComplexType& object, std::string& text);
// Reads the object's attributes from text; answers the streamer's final state
// (1 when everything was read).
int32_t readAttributes(SERI::IComplexType& object, const std::string& text);

// Takes the oldest record of the port and reads its one string; false when
// none waits. A record that does not hold a whole string gives an empty text.
bool takeRecord(SPDI::IProtokollPort& port, std::string& text);
// Sends the text as one record of one string; false (with a level-2 record)
// for a text longer than a record's string can be.
bool sendRecord(SPDI::IProtokollPort& port, const std::string& text);

}  // namespace MGC
