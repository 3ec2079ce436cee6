#pragma once

#include "dsp/LfoOscInterface.h"

namespace dsp
{

// Sine whose phase jumps forward by 1/N of a cycle every period / speed seconds, on
// top of a slow advance of 1/N cycle per period. Variation 0 sets the jump speed
// (1 to 256 times per period), variation 1 the number of phases N (2 to 8).
class LfoOscNPhase : public LfoOscInterface
{
public:
	LfoOscNPhase();

private:
	void do_set_sample_freq(float fs) override;
	void do_set_period(float per) override;
	void do_set_phase(double phase) override;
	void do_set_variation(int index, float val) override;
	bool do_is_using_variation(int index) const override;
	void do_tick(long nbr_spl) override;
	float do_get_val() const override;
	double do_get_phase() const override;
	void do_clear_buffers() override;

	void update_period();
	void wrap_index();

	float _sample_freq = 44100;
	double _phase = 0;
	double _step = 0;
	double _idx_pos = 0;   // 0 .. number of phases
	double _idx_step = 0;
	float _variation[2] = { 0, 0 };
	float _period = 1;
	float _idx_speed = 1;
	float _nbr_phases_inv = 1;
	int _nbr_phases = 1;
};

}  // namespace dsp
