#pragma once

namespace mppi
{

class ProgramSlot;

// Makes a target program from a source program by mutating its values.
// Audio thread only.
class PresetMutatorInterface
{
public:
	virtual ~PresetMutatorInterface() = default;

	void mutate(ProgramSlot& dst, ProgramSlot const& src, float amount) { do_mutate(dst, src, amount); }
	void mutate(ProgramSlot& dst, ProgramSlot const& src, float amount, int first, int count) { do_mutate(dst, src, amount, first, count); }

	virtual void do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount) = 0;
	virtual void do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount, int first, int count) = 0;
};

}  // namespace mppi
