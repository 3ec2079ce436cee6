#pragma once

namespace dsp
{

// Exponential fade-in: after restart() the value starts at the start level and is
// multiplied by a constant factor per sample until it reaches 1 after the ramp time.
// Advanced per block; tick() costs about log2(n) multiplications.
class RampExp
{
public:
	void set_sample_freq(float fs);
	void set_ramp_time(float t);
	void set_start_level(float lvl);
	void restart();
	void clear_buffers();
	void tick(long nbr_spl);

	double get_val() const { return _val; }

private:
	void update_time();

	float _sample_freq = 44100;
	float _ramp_time = 0;
	float _start_level = 0.001f;
	double _val = 1;
	double _mul = 1;
};

}  // namespace dsp
