#pragma once

#include <cmath>

namespace dsp
{

// A waveform shape of the LFO module, advanced per block: tick(n) then get_val(),
// one value of about -1 to +1 standing for the whole block.
class LfoOscInterface
{
public:
	virtual ~LfoOscInterface() = default;

	void set_sample_freq(float fs) { do_set_sample_freq(fs); }
	void set_period(float per) { do_set_period(per); }
	void set_phase(double phase) { do_set_phase(phase); }
	void set_variation(int index, float val) { do_set_variation(index, val); }
	bool is_using_variation(int index) const { return do_is_using_variation(index); }
	void tick(long nbr_spl) { do_tick(nbr_spl); }
	float get_val() const { return do_get_val(); }
	double get_phase() const { return do_get_phase(); }
	void clear_buffers() { do_clear_buffers(); }

protected:
	// Phase step of one cycle per period: the product in float, the inverse in double.
	static double compute_step(float period, float fs)
	{
		return 1.0 / double(period * fs);
	}

	// Phase in cycles, wrapped into 0 .. 1.
	static void advance_phase(double& phase, double step, long nbr_spl)
	{
		phase += double(nbr_spl) * step;
		if (phase >= 1)
		{
			phase -= std::floor(phase);
		}
	}

	// Periods and rates must be positive and finite to give a phase step.
	static bool is_positive(float x)
	{
		return x > 0 && std::isfinite(x);
	}

private:
	virtual void do_set_sample_freq(float fs) = 0;
	virtual void do_set_period(float per) = 0;
	virtual void do_set_phase(double phase) = 0;
	virtual void do_set_variation(int index, float val) = 0;
	virtual bool do_is_using_variation(int index) const = 0;
	virtual void do_tick(long nbr_spl) = 0;
	virtual float do_get_val() const = 0;
	virtual double do_get_phase() const = 0;
	virtual void do_clear_buffers() = 0;
};

}  // namespace dsp
