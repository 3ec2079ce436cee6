#pragma once

// The output's last stage: no sample leaves the plug-in over full scale. While
// the signal stays under -1 dBFS it passes bit for bit; above, a soft knee
// bends it under full scale, through a gain that falls at the very sample a
// peak arrives, holds over a bass note's period, then recovers (the same
// time after a peak of any height). It looks at no sample ahead, so it adds
// no latency. A sample that is not a number, or infinite, leaves as 0. Audio
// thread only; allocates and waits on nothing.
class OutputPeakGuard
{
public:
	// -1 dBFS: under it the guard is transparent.
	static constexpr float KNEE = 0.891250938f;
	static constexpr float CEILING = 1.0f;
	// The gain holds over the period of a 40 Hz note, then recovers with
	// this time constant, and is 1 again once within 0.001 dB of it.
	static constexpr double HOLD_S = 0.025;
	static constexpr double RELEASE_S = 0.05;
	static constexpr float REST_GAP = 1e-4f;

	OutputPeakGuard() { set_sample_freq(44100); }
	virtual ~OutputPeakGuard() = default;

	void set_sample_freq(float fs);
	void clear_buffers();
	// Both channels take the louder one's gain.
	void process_block_stereo(float* left, float* right, long len);
	void process_block_mono(float* buf, long len);
	// Gain 1 until a sample reaches the knee.
	bool is_resting() const { return _gain == 1.0f && _held <= KNEE; }
	// What the knee makes of a peak of level lvl, 0 dB at the knee and under.
	static float compute_gain(float lvl);

private:
	template <int NBR_CHN>
	void process_block(float* const chn_arr[], long len);

	// The largest magnitude of late, held; then the present one.
	float _held = 0;
	float _gain = 1;
	long _hold_cnt = 0;
	long _hold_len = 0;
	float _release_step = 0;
};
