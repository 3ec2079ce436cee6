#pragma once

#include <cmath>
#include <cstdint>

namespace dsp
{

// Per-sample peak follower with attack, hold and release. Every rise restarts
// the hold; the envelope falls only once the hold has run out. A time shorter
// than one sample makes the envelope jump.
class EnvFollowerPeak
{
public:
	EnvFollowerPeak() = default;

	void set_sample_freq(float fs);
	void set_attack_time(float t);
	void set_hold_time(float t);
	void set_release_time(float t);

	void clear_buffers();

	// Envelope after each sample into dst.
	void process_block(float dst[], const float src[], long nbr_spl);
	// Envelope after the last sample.
	float analyse_block(const float src[], long nbr_spl);
	void constant_block(float val, long nbr_spl);

	// One step of the follower, for owners that act on the envelope per sample.
	inline float process_sample(float x);

	float get_env() const { return _env; }
	bool check_denormal() const;
	void clear_denormal();

private:
	void update_param();

	float _sample_freq = 44100;
	float _attack_time = 0.005f;
	float _hold_time = 0.02f;
	float _release_time = 0.25f;
	float _env = 0;
	float _coef_atk = 1 - std::exp(-1 / 220.5f);
	float _coef_rls = 1 - std::exp(-1 / 11025.f);
	int64_t _hold_len = 882;
	int64_t _hold_cnt = 882;
};

float EnvFollowerPeak::process_sample(float x)
{
	const float d = std::fabs(x) - _env;
	if (d > 0)
	{
		_env += d * _coef_atk;
		_hold_cnt = _hold_len;
	}
	else if (_hold_cnt < 1)
	{
		_env += d * _coef_rls;
	}
	else
	{
		--_hold_cnt;
	}
	return _env;
}

}  // namespace dsp
