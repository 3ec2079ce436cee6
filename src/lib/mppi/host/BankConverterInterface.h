#pragma once

namespace mppi
{

class BankManager;
class ProgramSlot;

// Accepts or refuses a bank read from a file or a resource, and may bring it
// up to date in place on the way.
class BankConverterInterface
{
public:
	virtual ~BankConverterInterface() = default;

	// true: the bank is accepted (possibly changed).
	virtual bool convert_bank(BankManager& bank) = 0;
	virtual bool convert_prog(ProgramSlot& prog) = 0;
};

}  // namespace mppi
