#pragma once
// The stitch regulator's stored classes that are made by name.
namespace ASL {

void registerCreators();

}  // namespace ASL
