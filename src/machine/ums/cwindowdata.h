#pragma once
// The window geometry of the encoder window manager, published for other packages.
#include "umsi/iwindowdata.h"

namespace UMS {

class CWindowEncoderManager;

class CWindowData : public UMSI::IWindowData {
public:
    explicit CWindowData(CWindowEncoderManager* manager) : manager_(manager) {}

    bool getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) override;
    int16_t getWindowSize(const std::string& name) override;

private:
    CWindowEncoderManager* manager_;
};

}  // namespace UMS
