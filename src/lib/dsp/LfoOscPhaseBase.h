#pragma once

#include "dsp/LfoOscInterface.h"

namespace dsp
{

// What most shapes share: a phase running over one cycle per period. Uses no
// variation; clearing leaves the phase alone (the module sets it separately).
class LfoOscPhaseBase : public LfoOscInterface
{
protected:
	double _phase = 0;
	double _step = 1.0 / 44100;
	float _sample_freq = 44100;
	float _period = 1;

	void do_set_sample_freq(float fs) override;
	void do_set_period(float per) override;
	void do_set_phase(double phase) override;
	void do_set_variation(int index, float val) override;
	bool do_is_using_variation(int index) const override;
	void do_tick(long nbr_spl) override;
	double do_get_phase() const override;
	void do_clear_buffers() override;
};

}  // namespace dsp
