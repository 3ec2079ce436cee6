#pragma once

#include "dsp/EnvRCSection.h"

namespace dsp
{

// Exponential attack-decay-sustain-release envelope made of four RC sections, each
// aiming at a virtual target a little beyond its real one so it ends after a known
// number of samples. process_sample() is the per-sample path of the voices: one
// multiplication and a count decrement; logs and exps run only in the setters.
// Setters re-set their section at once, also while it runs.
class AdsrRC
{
public:
	AdsrRC();
	AdsrRC(const AdsrRC& other);
	AdsrRC& operator=(const AdsrRC& other);
	~AdsrRC() = default;

	void set_sample_freq(float fs);
	void set_attack_time(float t);
	void set_attack_virtual_level(float lvl);
	void set_decay_time(float t);
	void set_sustain_time(float t);
	void set_sustain_level(float lvl);
	void set_release_time(float t);

	void note_on();
	void note_off();
	void kill_ramps();
	void clear_buffers();

	inline float process_sample();
	// carry_flag: the block is a part of a longer one, which the parts
	// render as the whole would (EnvRCSection::keep_state).
	void process_block(float data[], long nbr_spl, bool carry_flag = false);
	void process_block_mul(float data[], long nbr_spl, bool carry_flag = false);
	// Several envelopes, each on its own buffer: the same as process_block on
	// each, bit for bit. Those that stay in one running section over the block
	// share the lanes of a vector, the others run one by one.
	static void process_block_lanes(AdsrRC* const env_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag = false);
	// The section that runs alone over the next nbr_spl samples, for a caller
	// that renders them itself (EnvRCSection::end_block); null where the
	// block leaves it or none runs. end_run after the block, with the
	// section's state after it: the same as process_block then.
	EnvRCSection const* find_run(long nbr_spl) const
	{
		EnvRCSection* sec_ptr = _cur_section_ptr;
		return (_section != 0 && sec_ptr != nullptr && sec_ptr->get_nbr_spl_left() >= nbr_spl) ? sec_ptr : nullptr;
	}
	void end_run(double state, long nbr_spl, bool carry_flag = false)
	{
		_cur_section_ptr->end_block(state, nbr_spl, carry_flag);
		end_section_block();
	}
	void skip_block(long nbr_spl);

	float get_val() const { return _val; }
	int get_cur_section() const { return _section; }

private:
	static constexpr int NBR_SECTIONS = 5;
	static constexpr float SUSTAIN_FLAT_TIME = 1999;
	static const int _next_section[NBR_SECTIONS];

	template <class F>
	void run_sections(long nbr_spl, float data[], F run);
	void bind_sections();
	void advance();
	// After a block in the running section alone.
	void end_section_block()
	{
		_val = _cur_section_ptr->get_val();
		// Most blocks end inside their section.
		if (_cur_section_ptr->get_nbr_spl_left() <= 0)
		{
			advance();
		}
	}
	float spl_count(float t) const;
	void setup_attack();
	void setup_decay();
	void setup_sustain();
	void setup_release();

	// A block reads where it stands and its running section: a held note's
	// sustain on the first cache line (the object aligned on one), decay and
	// release on the second; the settings around them are read on changes.
	float _val = 0;
	int _section = 0;
	EnvRCSection* _cur_section_ptr = nullptr;
	EnvRCSection _sustain;
	float _sample_freq = 0;
	float _attack_time = 0.005f;
	float _attack_virtual_level = 1.5f;
	float _decay_time = 0.05f;
	EnvRCSection _decay;
	EnvRCSection _release;
	EnvRCSection _attack;
	float _sustain_time = 1999;
	float _sustain_level = 0.75f;
	float _release_time = 0.1f;
	EnvRCSection* _section_ptr_arr[NBR_SECTIONS] = {};
};

float AdsrRC::process_sample()
{
	if (_section == 0)
	{
		_val = 0;
		return 0;
	}
	_val = _cur_section_ptr->process_sample();
	advance();
	return _val;
}

}  // namespace dsp
