#pragma once

#include <cstdint>

namespace dsp
{

// Linear attack-decay-sustain-release envelope, 0 to 1. The sustain falls linearly
// to 0 over its time (flat from 1998 s on). Owners usually advance it per block with
// skip_block() and read get_val(); process_block() gives a per-sample output.
// The value runs in double precision and is set exactly to 1 and to the sustain level
// at the ends of the attack and the decay, so rounding does not carry over.
// Setters only store: a running section keeps its slope until the next one starts.
class AdsrLin
{
public:
	void set_sample_freq(float fs);
	void set_attack_time(float t);
	void set_decay_time(float t);
	void set_sustain_level(float lvl);
	void set_sustain_time(float t);
	void set_release_time(float t);

	void note_on();
	void note_off();
	void kill_ramps();
	void clear_buffers();

	void process_block(float data[], long nbr_spl);
	void process_block_mul(float data[], long nbr_spl);
	void skip_block(long nbr_spl);

	float get_val() const { return float(_val); }

private:
	static constexpr int64_t NEVER = INT64_MAX;
	static constexpr float SUSTAIN_FLAT_TIME = 1998;

	int64_t compute_len(float t) const;
	void set_next_section();
	void go_idle();

	// One sample: the value after the step and a possible section change.
	inline float step_spl()
	{
		_val += _step;
		--_nbr_spl_left;
		if (_nbr_spl_left < 1)
		{
			set_next_section();
		}
		return float(_val);
	}

	float _sample_freq = 44100;
	float _attack_time = 0.01f;
	float _decay_time = 0.1f;
	float _sustain_level = 0.85f;
	float _sustain_time = 4;
	float _release_time = 0.25f;
	double _val = 0;
	double _step = 0;
	int64_t _nbr_spl_left = NEVER;
	int _section = 0;
};

}  // namespace dsp
