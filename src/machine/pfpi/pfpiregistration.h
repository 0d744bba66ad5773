#pragma once

namespace PFPI {

// The presser-foot pressure messages.
void registerCreators();

}  // namespace PFPI
