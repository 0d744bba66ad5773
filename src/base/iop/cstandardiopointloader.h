#pragma once
// The start-up singleton that creates the IO points of the hardware build;
// in this build the platform emulator makes every point and its list stays empty.
#include <vector>

namespace IOPI {
class IIOPoint;
}

namespace IOP {

class CStandardIOPointLoader {
public:
    // Makes the loader; fatal when it exists already.
    static void createInstance();
    // Deletes it; fatal when none exists.
    static void deleteInstance();
    // The loader or null.
    static CStandardIOPointLoader* getInstance();

    const std::vector<IOPI::IIOPoint*>& getPoints() const { return points_; }

private:
    CStandardIOPointLoader() = default;
    ~CStandardIOPointLoader() = default;
    CStandardIOPointLoader(const CStandardIOPointLoader&) = delete;
    CStandardIOPointLoader& operator=(const CStandardIOPointLoader&) = delete;

    std::vector<IOPI::IIOPoint*> points_;
};

}  // namespace IOP
