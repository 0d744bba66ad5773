#pragma once
// The embroidery screen's widget tree (data/ui/layout-embroidery.txt): read against the looks'
// names, checked and written as constant rows.
#include <cstdint>
#include <map>
#include <string>

#include "uitables.h"

namespace uitables {

// The rows of the tree as C++ source, its parameters named by the catalogue; a fault throws
// Fault with the file and line.
std::string ebyLayoutRows(const Source& layout, const std::map<std::string, int32_t>& looks, const Source& catalogue);

}  // namespace uitables
