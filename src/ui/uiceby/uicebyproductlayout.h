#pragma once
// Which layout the embroidery models serve: the plain screen of this package or
// the product's embroidery screen, whose texts, colours and rules differ. The
// product's embroidery sub-application chooses it when it makes its models.
#include <cstdint>

namespace UICEby {

enum class EbyLayout : uint8_t { kPlain, kProduct };

}  // namespace UICEby
