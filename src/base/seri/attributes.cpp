#include "seri/attributes.h"

namespace SERI {

template void addAttribute<bool>(ISerContext&, const char*, bool&, bool);
template void addAttribute<int16_t>(ISerContext&, const char*, int16_t&, bool);
template void addAttribute<uint16_t>(ISerContext&, const char*, uint16_t&, bool);
template void addAttribute<int32_t>(ISerContext&, const char*, int32_t&, bool);
template void addAttribute<uint32_t>(ISerContext&, const char*, uint32_t&, bool);
template void addAttribute<float>(ISerContext&, const char*, float&, bool);
template void addAttribute<double>(ISerContext&, const char*, double&, bool);
template void addAttribute<std::string>(ISerContext&, const char*, std::string&, bool);
template void addOptionalAttribute<bool>(ISerContext&, const char*, bool&, const bool&);
template void addOptionalAttribute<int32_t>(ISerContext&, const char*, int32_t&, const int32_t&);
template void addOptionalAttribute<uint32_t>(ISerContext&, const char*, uint32_t&, const uint32_t&);
template void addOptionalAttribute<float>(ISerContext&, const char*, float&, const float&);
template void addOptionalAttribute<std::string>(ISerContext&, const char*, std::string&, const std::string&);

}  // namespace SERI
