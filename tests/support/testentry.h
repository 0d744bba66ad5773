#pragma once
// What the CTest entry running this process uses of the shared test support.
// A layer's test program holds the cases of many folders; a global test
// environment of the support sets itself up only for the entries that use it.

namespace testsupport {

// True when the running entry uses the support part `name` ("servicetable",
// "macsupport", "cmditestsupport"), or when no entry chose the cases (a run
// of the whole program by hand).
bool entryUses(const char* name);

}  // namespace testsupport
