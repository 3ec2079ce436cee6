#pragma once

#include "mppi/varnix/VarnAlgoCfgInterface.h"
#include "mppi/varnix/VarnAlgoInterface.h"
#include "mppi/varnix/VarnToolkit.h"

namespace mppi
{

// What all Varnix algorithms share: their toolkit and the two morph settings
// they read when they start a morph.
class VarnAlgoBase
:	public virtual VarnAlgoInterface
,	public virtual VarnAlgoCfgInterface
{
public:
	VarnAlgoBase() = default;
	~VarnAlgoBase() override = default;

	void set_toolkit(VarnToolkit const& toolkit) { _toolkit = toolkit; }
	void init() { do_init(); }
	// Undoes init and forgets the services.
	void restore();

	void do_set_max_morph_time(float t) override { _max_morph_time = t; }
	float do_get_max_morph_time() const override { return _max_morph_time; }
	void do_set_sensibility(float s) override { _sensibility = s; }
	float do_get_sensibility() const override { return _sensibility; }

	// VarnAlgoInterface
	void do_begin_block() override { _blocks_told_flag = true; _step_taken_flag = false; }

protected:
	virtual void do_init() = 0;
	virtual void do_restore() = 0;

	VarnToolkit const& use_toolkit() const { return _toolkit; }
	// Whether work spread over the ticks takes its next step at this one:
	// at every tick that covers samples, and at most once per host block
	// once the blocks are told, so a long host block holding many ticks
	// of the grid costs no more than a short one.
	bool take_step(long nbr_spl)
	{
		if (nbr_spl <= 0 || _step_taken_flag)
		{
			return false;
		}
		_step_taken_flag = _blocks_told_flag;
		return true;
	}

private:
	VarnToolkit _toolkit;
	bool _blocks_told_flag = false;
	bool _step_taken_flag = false;
	float _max_morph_time = 1.0f;  // s
	float _sensibility = 1.0f;
};

}  // namespace mppi
