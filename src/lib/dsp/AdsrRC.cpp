#include "dsp/AdsrRC.h"

#include "basic/round_int.h"
#include "dsp/BasicMixing.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

const int AdsrRC::_next_section[NBR_SECTIONS] = { 1, 2, 3, 4, 0 };

AdsrRC::AdsrRC()
{
	bind_sections();
	set_sample_freq(44100);
}

// The section pointers refer to this object's own sections.
AdsrRC::AdsrRC(const AdsrRC& other)
{
	*this = other;
}

AdsrRC& AdsrRC::operator=(const AdsrRC& other)
{
	_sample_freq = other._sample_freq;
	_attack_time = other._attack_time;
	_attack_virtual_level = other._attack_virtual_level;
	_decay_time = other._decay_time;
	_sustain_time = other._sustain_time;
	_sustain_level = other._sustain_level;
	_release_time = other._release_time;
	_val = other._val;
	_section = other._section;
	_attack = other._attack;
	_decay = other._decay;
	_sustain = other._sustain;
	_release = other._release;
	bind_sections();
	_cur_section_ptr = _section_ptr_arr[_section];
	return *this;
}

void AdsrRC::bind_sections()
{
	_section_ptr_arr[0] = nullptr;
	_section_ptr_arr[1] = &_attack;
	_section_ptr_arr[2] = &_decay;
	_section_ptr_arr[3] = &_sustain;
	_section_ptr_arr[4] = &_release;
}

void AdsrRC::set_sample_freq(float fs)
{
	// A rate that is not positive would divide by zero in every factor.
	if (! (fs > 0))
	{
		return;
	}
	_sample_freq = fs;
	setup_attack();
	advance();
	setup_decay();
	advance();
	set_sustain_time(_sustain_time);
	set_sustain_level(_sustain_level);
	setup_release();
	advance();
}

void AdsrRC::set_attack_time(float t)
{
	_attack_time = t;
	setup_attack();
	advance();
}

void AdsrRC::set_attack_virtual_level(float lvl)
{
	_attack_virtual_level = lvl;
	setup_attack();
	advance();
}

void AdsrRC::set_decay_time(float t)
{
	_decay_time = t;
	setup_decay();
	advance();
}

void AdsrRC::set_sustain_time(float t)
{
	_sustain_time = t;
	setup_sustain();
	advance();
}

void AdsrRC::set_sustain_level(float lvl)
{
	_sustain_level = lvl;
	if (_section == 3 && _sustain_time >= SUSTAIN_FLAT_TIME)
	{
		// Held: glide to the new level through the decay (still aiming at the old
		// level until it is set up below).
		_sustain.set_val(lvl);
		_section = 2;
		_cur_section_ptr = &_decay;
		_decay.set_val(_val);
		advance();
	}
	setup_decay();
	advance();
}

void AdsrRC::set_release_time(float t)
{
	_release_time = t;
	setup_release();
	advance();
}

void AdsrRC::note_on()
{
	_section = 1;
	_cur_section_ptr = &_attack;
	_attack.set_val(_val);
	advance();
}

void AdsrRC::note_off()
{
	if (_section == 0 || _section == 4)
	{
		return;
	}
	_section = 4;
	_cur_section_ptr = &_release;
	_release.set_val(_val);
	advance();
}

void AdsrRC::kill_ramps()
{
	_val = 0;
	if (_section == 1)
	{
		_attack.set_val(0);
		advance();
	}
}

void AdsrRC::clear_buffers()
{
	_section = 0;
	_cur_section_ptr = nullptr;
	_val = 0;
}

void AdsrRC::process_block(float data[], long nbr_spl, bool carry_flag)
{
	run_sections(nbr_spl, data, [data, carry_flag](EnvRCSection& sec, long done, long k) { sec.process_block(data + done, k, carry_flag); });
}

void AdsrRC::process_block_lanes(AdsrRC* const env_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	constexpr int LANES = EnvRCSection::LANES;
	EnvRCSection* sec_arr[LANES] = {};
	float* lane_data_arr[LANES] = {};
	AdsrRC* lane_env_arr[LANES] = {};
	int nbr_lanes = 0;
	for (int k = 0; k < nbr; ++k)
	{
		AdsrRC& env = *env_arr[k];
		if (nbr_lanes < LANES && env.find_run(nbr_spl) != nullptr)
		{
			sec_arr[nbr_lanes] = env._cur_section_ptr;
			lane_data_arr[nbr_lanes] = data_arr[k];
			lane_env_arr[nbr_lanes] = &env;
			++nbr_lanes;
		}
		else
		{
			env.process_block(data_arr[k], nbr_spl, carry_flag);
		}
	}
	EnvRCSection::process_block_lanes(sec_arr, lane_data_arr, nbr_lanes, nbr_spl, carry_flag);
	// What run_sections() does after the block's only section.
	for (int j = 0; j < nbr_lanes; ++j)
	{
		lane_env_arr[j]->end_section_block();
	}
}

void AdsrRC::process_block_mul(float data[], long nbr_spl, bool carry_flag)
{
	run_sections(nbr_spl, data, [data, carry_flag](EnvRCSection& sec, long done, long k) { sec.process_block_mul(data + done, k, carry_flag); });
}

void AdsrRC::skip_block(long nbr_spl)
{
	run_sections(nbr_spl, nullptr, [](EnvRCSection& sec, long /*done*/, long k) { sec.skip_block(k); });
}

// Runs the block section by section; once idle, the rest of the buffer (if any) is 0.
template <class F>
void AdsrRC::run_sections(long nbr_spl, float data[], F run)
{
	long done = 0;
	while (done < nbr_spl)
	{
		if (_section == 0)
		{
			_val = 0;
			if (data != nullptr)
			{
				BasicMixing::clear(data + done, nbr_spl - done);
			}
			return;
		}
		const long k = long(std::min<int64_t>(_cur_section_ptr->get_nbr_spl_left(), nbr_spl - done));
		run(*_cur_section_ptr, done, k);
		done += k;
		_val = _cur_section_ptr->get_val();
		advance();
	}
}

// Moves on while the running section has no sample left; a section that starts on
// its target is passed through at once.
void AdsrRC::advance()
{
	while (_cur_section_ptr != nullptr && _cur_section_ptr->get_nbr_spl_left() <= 0)
	{
		_section = _next_section[_section];
		_cur_section_ptr = _section_ptr_arr[_section];
		if (_cur_section_ptr != nullptr)
		{
			_cur_section_ptr->set_val(_val);
		}
	}
}

// A time in samples; a zero (or negative) time lasts one sample instead of dividing
// by zero.
float AdsrRC::spl_count(float t) const
{
	const float x = t * _sample_freq;
	return (x >= 1.0f) ? x : 1.0f;
}

void AdsrRC::setup_attack()
{
	const float v = _attack_virtual_level;
	const float coef = std::exp(std::log((v - 1) / v) / spl_count(_attack_time));
	_attack.setup(1, coef, v - 1);
}

void AdsrRC::setup_decay()
{
	const float x = spl_count(_decay_time);
	const float coef = std::exp(std::log(0.01f) / x);
	_decay.setup(_sustain_level, coef, 0.01f, basic::round_int(x));
}

void AdsrRC::setup_sustain()
{
	const float coef = (_sustain_time >= SUSTAIN_FLAT_TIME)
		? 1.0f
		: std::exp(std::log(0.01f) / spl_count(_sustain_time));
	_sustain.setup(0, coef, 0.01f);
}

void AdsrRC::setup_release()
{
	const float coef = std::exp(std::log(0.01f) / spl_count(_release_time));
	_release.setup(0, coef, 0.01f);
}

}  // namespace dsp
