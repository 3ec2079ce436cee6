#pragma once

#include "dsp/LfoOscPhaseBase.h"

#include <cstdint>

namespace dsp
{

// Random steps every 256 samples through one one-pole low-pass at the LFO frequency.
class LfoOscNoiseBrown : public LfoOscPhaseBase
{
public:
	static constexpr long STEP_LEN = 256;

	LfoOscNoiseBrown();
	// Starts from seed (its low 31 bits) instead.
	explicit LfoOscNoiseBrown(int64_t seed);

protected:
	void do_set_sample_freq(float fs) override;
	void do_set_period(float per) override;
	void do_tick(long nbr_spl) override;
	float do_get_val() const override;
	void do_clear_buffers() override;

	int64_t _rnd_state;
	float _in_scale = 0;
	float _stage = 0;  // the (first) low-pass stage
	float _coef = 0;
	int64_t _spl_cnt = 0;

private:
	void update_period();
	void gen_rand_val();

	// Low-pass stages after the first, fed once per random step.
	virtual void do_filter_more();
};

}  // namespace dsp
