#pragma once
// The package's entry: registers its message classes with the message factory
// and its element classes with the element factory.
namespace USP {

void registerCreators();

}  // namespace USP
