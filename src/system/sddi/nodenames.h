#pragma once
// The one rule for names of new entries and folders and for new names given to
// nodes: 1 to 127 bytes, no "/", "\", ":", "*", "?" or control bytes, not "."
// or "..".
#include <string>

namespace SDDI {

bool isValidNodeName(const std::string& name);

}  // namespace SDDI
