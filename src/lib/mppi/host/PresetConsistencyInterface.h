#pragma once

namespace mppi
{

class ProgramSlot;

// Checks and repairs a program in place after a generated change.
class PresetConsistencyInterface
{
public:
	virtual ~PresetConsistencyInterface() = default;

	void check_preset(ProgramSlot& prog) { do_check_preset(prog); }

protected:
	virtual void do_check_preset(ProgramSlot& prog) = 0;
};

}  // namespace mppi
