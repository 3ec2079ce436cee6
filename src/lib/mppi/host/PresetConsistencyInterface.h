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
	// values: the parameter values of prog, a whole program the sound
	// moves to while it keeps playing the samples it has. Only their master
	// volume comes down, as far as they would sound louder on those samples
	// than prog on its own; everything else stays as prog holds it.
	void limit_morph_level(ProgramSlot& values, ProgramSlot const& prog) { do_limit_morph_level(values, prog); }

protected:
	virtual void do_check_preset(ProgramSlot& prog) = 0;
	// A checker that knows nothing of levels repairs prog alone.
	virtual void do_check_preset_from(ProgramSlot& prog, ProgramSlot const& /*ref*/) { do_check_preset(prog); }
	// A checker that knows nothing of levels leaves the values as they are.
	virtual void do_limit_morph_level(ProgramSlot& /*values*/, ProgramSlot const& /*prog*/) {}
};

}  // namespace mppi
