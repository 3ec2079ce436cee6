#pragma once

#include <string>
#include <vector>

namespace mppi
{

// The bundle's copies of the factory programs, in the order they are read
// until one reads: resources of type "BTPB" by name, the one wanted first,
// then a bank file.
class FactoryBankCopies
{
public:
	std::vector<std::string> _rsc_name_arr;
	// Relative to the bundle's resources folder; empty for none.
	std::string _file;
};

}  // namespace mppi
