#pragma once
// Rectangle of the pattern model (y grows upwards).
namespace USP {

struct CUspRect {
    float top = 0.0F;
    float left = 0.0F;
    float right = 0.0F;
    float bottom = 0.0F;
};

}  // namespace USP
