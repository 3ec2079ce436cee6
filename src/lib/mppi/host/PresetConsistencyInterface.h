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
	// The same, for a change made from ref: the repaired program also sounds
	// no louder than ref could.
	void check_preset_from(ProgramSlot& prog, ProgramSlot const& ref) { do_check_preset_from(prog, ref); }

protected:
	virtual void do_check_preset(ProgramSlot& prog) = 0;
	// A checker that knows nothing of levels repairs prog alone.
	virtual void do_check_preset_from(ProgramSlot& prog, ProgramSlot const& /*ref*/) { do_check_preset(prog); }
};

}  // namespace mppi
