#pragma once

#include <algorithm>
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
	// Off at 0 with nothing to ramp: a skip changes only the count of a
	// section that never ends.
	bool is_idle() const { return _section == 0 && _val == 0 && _step == 0; }

private:
	static constexpr int64_t NEVER = INT64_MAX;
	static constexpr float SUSTAIN_FLAT_TIME = 1998;

	int64_t compute_len(float t) const;
	void set_next_section();
	void go_idle();

	// The samples of a block, section run by section run: inside a run the
	// value is its start plus k steps, so skipping a run costs one product
	// and gives what rendering it gives. out(k, value) sees each sample.
	template <class F>
	void run_block(long nbr_spl, F out)
	{
		long pos = 0;
		while (pos < nbr_spl)
		{
			const int64_t run_len = std::min<int64_t>(_nbr_spl_left, nbr_spl - pos);
			// The sample that ends a section shows the next section's start.
			const bool end_flag = (run_len == _nbr_spl_left);
			const int64_t plain_len = end_flag ? run_len - 1 : run_len;
			const double beg = _val;
			for (int64_t k = 1; k <= plain_len; ++k)
			{
				out(pos + long(k) - 1, float(beg + _step * double(k)));
			}
			_val = beg + _step * double(run_len);
			_nbr_spl_left -= run_len;
			pos += long(run_len);
			if (end_flag)
			{
				set_next_section();
				out(pos - 1, float(_val));
			}
		}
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
