#pragma once
// The creators of every package's message, script-command and stored classes.

namespace APP {

// Calls registerCreators() of each package that has one, in the packages'
// order; defined in a source the build generates from the package list.
void registerPackageCreators();

}  // namespace APP
