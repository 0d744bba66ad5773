#pragma once
// The published values of parameters, read on the caller's thread.
#include <cstdint>
#include <optional>

namespace TTANG1 {

// The effective value of the id's last published parameter; none when it was
// never published or its value is null.
std::optional<double> publishedDouble(int32_t id);
std::optional<int32_t> publishedLong(int32_t id);
std::optional<bool> publishedBool(int32_t id);

}  // namespace TTANG1
