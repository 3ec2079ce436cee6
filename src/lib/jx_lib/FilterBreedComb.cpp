#include "jx_lib/FilterBreedComb.h"

#include "basic/str_fnc.h"
#include "dsp/BasicMixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jx_lib
{

namespace
{

// Feedback per second at full resonance is sin(r pi / 2)^DECAY_REF_FREQ.
constexpr float DECAY_REF_FREQ = 160;
constexpr float MAX_FEEDBACK = 0.999f;

constexpr float DC_FREQ = 10;
constexpr float DC_Q = 0.75f;

}  // namespace

FilterBreedComb::FilterBreedComb()
{
	_comb.set_min_freq(MIN_FREQ);
	_comb.set_freq(std::max(_comb.get_freq(), MIN_FREQ));
	_comb.set_sample_freq(_sample_freq);
	_dc_blocker.set_type(dsp::Filter2p::Type_HIGH_PASS);
	_dc_blocker.set_reso(DC_Q);
	_dc_blocker.set_q(1);
	_dc_blocker.set_freq(DC_FREQ);
	_dc_blocker.set_sample_freq(_sample_freq);
	_dc_blocker.update_eq();
	do_update_filter();
	do_clear_buffers();
}

void FilterBreedComb::set_polarity(Polarity polarity)
{
	_polarity = polarity;
	_update_flag = true;
}

// Allocates when the rate needs a delay line of another size.
void FilterBreedComb::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	_comb.set_sample_freq(fs);
	_dc_blocker.set_sample_freq(fs);
	_dc_blocker.update_eq();
	_update_flag = true;
}

void FilterBreedComb::do_set_freq(float hz)
{
	_freq = hz;
	_update_flag = true;
}

void FilterBreedComb::do_set_reso(float r)
{
	_reso = r;
	_update_flag = true;
}

void FilterBreedComb::do_set_aux(float a)
{
	_aux = a;
	_update_flag = true;
}

void FilterBreedComb::do_update_filter()
{
	_update_flag = false;

	// Negative feedback puts the lowest peak at half the delay frequency.
	const bool neg_flag = (_polarity == Polarity_NEGATIVE);
	float cf = std::min(neg_flag ? 2 * _freq : _freq, _sample_freq * 0.25f);
	// Below the lowest frequency the delay would not fit the line.
	if (! (cf >= MIN_FREQ))
	{
		cf = MIN_FREQ;
	}
	_comb_freq = cf;

	float x = float(std::sin(_reso * std::numbers::pi * 0.5));
	if (x > 0)
	{
		x = float(std::pow(double(x), double(DECAY_REF_FREQ / cf)));
	}
	if (! (x <= MAX_FEEDBACK))
	{
		x = MAX_FEEDBACK;
	}
	_feedback = neg_flag ? -x : x;
	const float g = std::sqrt(1 - x * x);
	_out_gain = g + (1 - g) * _aux;
}

void FilterBreedComb::do_get_aux_label(char* buf, long len) const
{
	basic::strncpy_0(buf, "Fatness", len);
}

void FilterBreedComb::do_process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	dsp::BasicMixing::copy_1_1_vlrauto(dst, src, nbr_spl, _last_out_gain, _out_gain);
	_last_out_gain = _out_gain;

	if (_feedback == _last_feedback && _comb_freq == _last_comb_freq)
	{
		process_steady(dst, nbr_spl);
	}
	else
	{
		process_glide(dst, nbr_spl);
	}
	_dc_blocker.process_block(dst, nbr_spl);
}

void FilterBreedComb::process_steady(float data[], long nbr_spl)
{
	for (long i = 0; i < nbr_spl; ++i)
	{
		data[i] = _comb.process_sample(data[i]);
	}
}

// Delay and feedback move in equal steps from the comb's values to the new
// ones, the fractional delay redesigned per sample.
void FilterBreedComb::process_glide(float data[], long nbr_spl)
{
	auto& dly = _comb.use_delay_line();
	float* const buf = dly.use_buffer();
	const int64_t mask = dly.get_mask();
	int64_t w = dly.get_write_pos();

	const float max_delay = float(dly.get_max_delay());
	const float dly_end = std::min(_sample_freq / _comb_freq + 1, max_delay);
	float d = _comb.get_delay_spl();
	float fb = _comb.get_feedback();
	const float d_step = (dly_end - d) / float(nbr_spl);
	const float fb_step = (_feedback - fb) / float(nbr_spl);

	for (long i = 0; i < nbr_spl; ++i)
	{
		const float d_int = std::ceil(d);
		float h[4];
		dsp::InterpFirMakerLagrange4<float>::make_interpolator(h, d_int - d);
		const int64_t r = w - int64_t(d_int);
		const float sum =
			  (h[0] * buf[r & mask] + h[1] * buf[(r + 1) & mask])
			+ (h[2] * buf[(r + 2) & mask] + h[3] * buf[(r + 3) & mask]);
		const float y = data[i] + fb * sum;
		buf[w] = y;
		w = (w + 1) & mask;
		data[i] = y;
		d += d_step;
		fb += fb_step;
	}
	dly.set_write_pos(w);

	_comb.set_freq(_comb_freq);
	_comb.set_feedback(_feedback);
	_last_comb_freq = _comb_freq;
	_last_feedback = _feedback;
}

// The gain and the glide end where a block would leave them; the ring holds
// zeros, so where it writes changes nothing.
void FilterBreedComb::do_skip_block(long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	_last_out_gain = _out_gain;
	_comb.set_freq(_comb_freq);
	_comb.set_feedback(_feedback);
	_last_comb_freq = _comb_freq;
	_last_feedback = _feedback;
}

void FilterBreedComb::do_clear_buffers()
{
	_comb.set_freq(_comb_freq);
	_comb.set_feedback(_feedback);
	_comb.clear_buffers();
	_dc_blocker.clear_buffers();
}

}  // namespace jx_lib
