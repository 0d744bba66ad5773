#pragma once
// The package's entry: registers its message classes with the message factory.
namespace USP {

void registerCreators();

}  // namespace USP
