#pragma once

#include <cstdint>

namespace dsp
{

// Peak follower at block rate: fed one peak per block with the block's length.
// One exponential per block instead of one per sample; the result depends on
// how the stream is cut into blocks. Times below one sample make the envelope
// jump to the new peak.
class EnvFollowerPeakBlock
{
public:
	EnvFollowerPeakBlock() = default;

	void set_sample_freq(float fs);
	void set_attack_time(float t) { _attack_time = t; }
	void set_hold_time(float t);
	void set_release_time(float t) { _release_time = t; }

	void clear_buffers();

	// Returns the new envelope.
	float process_block(float peak, long nbr_spl);
	// Feeds the largest |sample| of the block. An empty block changes nothing.
	float process_block(const float data[], long nbr_spl);

	float get_env() const { return _env; }

private:
	void update_param();

	float _sample_freq = 44100;
	float _attack_time = 0;
	float _hold_time = 0;
	float _release_time = 0;
	float _inv_sample_freq = 1 / 44100.f;
	float _env = 0;
	int64_t _hold_len = 0;
	int64_t _hold_cnt = 0;
};

}  // namespace dsp
