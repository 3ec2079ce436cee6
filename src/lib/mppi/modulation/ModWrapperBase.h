#pragma once

#include "mppi/modulation/ModProbeSlot.h"
#include "mppi/modulation/ModProbeTargetInterface.h"

namespace mppi
{

// Base of the per-parameter modulators (LFO, envelope). The owner of the
// modulated parameter calls tick once per processing slice on the audio
// thread, then reads the outputs.
class ModWrapperBase : public ModProbeTargetInterface
{
public:
	~ModWrapperBase() override = default;

	// Editor thread; a probe taken away is no longer ticked on return.
	void set_probe(ModProbeInterface& probe) override { _probe_slot.attach(probe); }
	void remove_probe() override { _probe_slot.detach(); }

	void tick(int nbr_spl);

	// Value times amount.
	float get_mod_val() const { return _mod_val; }
	float get_val() const { return _val; }
	float get_amount() const { return _amount; }

protected:
	// Kept up to date by do_tick.
	float _mod_val = 0.0f;
	float _val = 0.0f;
	float _amount = 0.0f;

private:
	// Advances by nbr_spl samples and writes the current value and amount.
	virtual void do_tick(int nbr_spl, float& val, float& amount) = 0;

	ModProbeSlot _probe_slot;
};

}  // namespace mppi
