#pragma once
// The root of every IO point. Implementations that offer several point
// interfaces hold one IIOPoint (every interface derives from it virtually).
namespace IOPI {

class IIOPoint {
public:
    virtual ~IIOPoint() = default;
    // Ends the use of the point.
    virtual bool stop() = 0;
    virtual bool start() = 0;
    virtual const char* getDescription() { return ""; }
    // Prepares the point; a client calls it and then start right after the down-cast.
    virtual bool initialize() = 0;
};

}  // namespace IOPI
