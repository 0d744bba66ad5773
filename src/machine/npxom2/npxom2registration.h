#pragma once

namespace NPXOM2 {

// The thickness table's rows.
void registerCreators();

}  // namespace NPXOM2
