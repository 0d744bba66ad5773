#pragma once
// Registers the file-system and EEPROM script commands with the command factory.
namespace FSACmd {

void registerCreators();

}  // namespace FSACmd
