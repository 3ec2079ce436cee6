#pragma once

#include "mppi/modulation/ModProbeSlot.h"
#include "mppi/modulation/ModProbeTargetInterface.h"
#include "mppi/modulation/ModWakeFlag.h"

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

	// Once, before the audio thread ticks: the flag raised by every change
	// from outside (setting, tempo, trigger, phase, probe) once it is stored,
	// so that an owner skipping the ticks of modulators at rest ticks again.
	// Null: none.
	void set_wake(ModWakeFlag* wake_ptr)
	{
		_wake_ptr = wake_ptr;
		_probe_slot.set_wake(wake_ptr);
	}

	// Inline: a moving parameter ticks one or two a sub-block.
	void tick(int nbr_spl)
	{
		float val = 0.0f;
		float amount = 0.0f;
		do_tick(nbr_spl, val, amount);
		_probe_slot.tick(nbr_spl, val, amount);
	}
	bool has_probe() const { return _probe_slot.get() != nullptr; }

	// Value times amount.
	float get_mod_val() const { return _mod_val; }
	float get_val() const { return _val; }
	float get_amount() const { return _amount; }

protected:
	void wake() const
	{
		if (_wake_ptr != nullptr)
		{
			_wake_ptr->raise();
		}
	}

	// Kept up to date by do_tick.
	float _mod_val = 0.0f;
	float _val = 0.0f;
	float _amount = 0.0f;

private:
	// Advances by nbr_spl samples and writes the current value and amount.
	virtual void do_tick(int nbr_spl, float& val, float& amount) = 0;

	ModProbeSlot _probe_slot;
	ModWakeFlag* _wake_ptr = nullptr;
};

}  // namespace mppi
