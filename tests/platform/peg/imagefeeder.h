#pragma once
// Hands encoded bytes to an image converter as the program does.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "peg/imageconverter.h"

namespace peg_tests {

// Feeds a converter from memory as the program's data callback does: at most kMaxInput bytes
// per request, advancing by what the converter took; records every status.
struct Feeder {
    explicit Feeder(std::vector<uint8_t> encoded) : bytes(std::move(encoded)) {}

    std::vector<uint8_t> bytes;
    size_t position = 0;
    std::vector<uint32_t> statuses;
    std::vector<int32_t> handed;

    void attach(peg::ImageConverter& converter) {
        converter.setDataCallback([this](peg::ImageConverter& c, uint32_t status) {
            statuses.push_back(status);
            if (status & peg::kConvertMoreInput) {
                if (position >= bytes.size()) return false;
                const auto n =
                    static_cast<int32_t>(std::min<size_t>(peg::ImageConverter::kMaxInput, bytes.size() - position));
                handed.push_back(n);
                position += static_cast<size_t>(c.input(bytes.data() + position, n));
                return true;
            }
            return !(status & (peg::kConvertEnd | peg::kConvertError));
        });
    }
};

}  // namespace peg_tests
