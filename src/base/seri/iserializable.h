#pragma once
// Root of everything that can be handed to a streamer.

namespace SERI {

class IInputStreamer;
class IOutputStreamer;

class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual IInputStreamer& read(IInputStreamer& streamer) = 0;
    // Class name of an object, attribute name of an attribute.
    virtual const char* getName() = 0;
    virtual IOutputStreamer& write(IOutputStreamer& streamer) = 0;
};

}  // namespace SERI
