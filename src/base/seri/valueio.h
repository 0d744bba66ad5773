/*
 * Maps a value's C++ type to the streamer call for it by overload, so code written for any of
 * these types can use one name. The streamer's return value is dropped, so a failure has to be
 * looked up in its state.
 */
#pragma once
// The streamer operation for each value type that attributes carry.
#include <cstdint>
#include <string>

#include "bti/cbytearray.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"

namespace SERI {

// Reads bind a non-const reference, so the variable must have exactly one of these types.
inline void readValue(IInputStreamer& s, std::string& v) { s.readString(v); }
inline void readValue(IInputStreamer& s, int32_t& v) { s.readLong(v); }
inline void readValue(IInputStreamer& s, uint32_t& v) { s.readULong(v); }
inline void readValue(IInputStreamer& s, bool& v) { s.readBool(v); }
inline void readValue(IInputStreamer& s, float& v) { s.readFloat(v); }
inline void readValue(IInputStreamer& s, double& v) { s.readDouble(v); }
inline void readValue(IInputStreamer& s, int16_t& v) { s.readShort(v); }
inline void readValue(IInputStreamer& s, uint16_t& v) { s.readUShort(v); }
inline void readValue(IInputStreamer& s, BTI::CByteArray& v) { s.readByteArray(v); }

inline void writeValue(IOutputStreamer& s, const std::string& v) { s.writeString(v); }
inline void writeValue(IOutputStreamer& s, int32_t v) { s.writeLong(v); }
inline void writeValue(IOutputStreamer& s, uint32_t v) { s.writeULong(v); }
// Writes do allow conversions: a bare string literal would land here, because pointer to bool
// ranks above the conversion to std::string. Pass a std::string for text.
inline void writeValue(IOutputStreamer& s, bool v) { s.writeBool(v); }
inline void writeValue(IOutputStreamer& s, float v) { s.writeFloat(v); }
inline void writeValue(IOutputStreamer& s, double v) { s.writeDouble(v); }
inline void writeValue(IOutputStreamer& s, int16_t v) { s.writeShort(v); }
inline void writeValue(IOutputStreamer& s, uint16_t v) { s.writeUShort(v); }
inline void writeValue(IOutputStreamer& s, const BTI::CByteArray& v) { s.writeByteArray(v); }

}  // namespace SERI
