#pragma once

#include "dsp/DelayLineFracFir4Base.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace dsp
{

// Feedback comb y = x + feedback * y(n - fs / freq), the delay read with a
// four-tap interpolator from a power-of-two ring, so the teeth fall exactly on
// multiples of the frequency. FF filters the delayed signal inside the loop,
// FO the output; both are pass-through in the library's instance.
// The ring is sized for the lowest frequency (update_buffer, which allocates
// and clears); a lower frequency is clamped to the longest delay the ring holds.
template <class IM, class FF, class FO, class A = std::allocator<float>>
class FilterComb
{
public:
	explicit FilterComb(const A& alloc = A());

	// Resizes and clears the ring, then retunes.
	void set_sample_freq(float fs);
	float get_sample_freq() const { return _sample_freq; }
	void set_min_freq(float f);
	float get_min_freq() const { return _min_freq; }
	void set_freq(float f);
	float get_freq() const { return _freq; }
	void set_feedback(float fb);
	float get_feedback() const { return _feedback; }

	void update_buffer();
	void update_interpolator();
	void update_feedback();

	float get_delay_spl() const { return _delay_spl; }
	int get_delay_int() const { return _delay_int; }
	const float* get_interp() const { return _interp; }
	const float* get_fdbk() const { return _fdbk; }
	DelayLineFracFir4Base<float, A>& use_delay_line() { return _delay_line; }

	inline float process_sample(float x);
	void clear_buffers();

private:
	float _interp[4];
	float _fdbk[4];
	DelayLineFracFir4Base<float, A> _delay_line;
	float _sample_freq = 44100;
	float _freq = 441;
	float _delay_spl = 101;
	float _min_freq = 50;
	float _feedback = 0.5f;
	int _delay_int = 101;
	[[no_unique_address]] FF _filter_fdbk;
	[[no_unique_address]] FO _filter_out;
};

template <class IM, class FF, class FO, class A>
FilterComb<IM, FF, FO, A>::FilterComb(const A& alloc)
:	_delay_line(alloc)
{
	update_buffer();
	update_interpolator();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::set_sample_freq(float fs)
{
	_sample_freq = fs;
	update_buffer();
	update_interpolator();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::set_min_freq(float f)
{
	_min_freq = f;
	update_buffer();
	update_interpolator();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::set_freq(float f)
{
	_freq = f;
	update_interpolator();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::set_feedback(float fb)
{
	_feedback = fb;
	update_feedback();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::update_buffer()
{
	const int32_t m = int32_t(std::ceil(_sample_freq / _min_freq)) + 2;
	_delay_line.set_max_delay(m);
	_delay_line.set_max_time(float(m));
	_delay_line.update_buffer_size();
	_delay_line.clear_buffers();
	_delay_line.copy_guard();
	_delay_line.set_write_pos(0);
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::update_interpolator()
{
	float x = _sample_freq / _freq + 1;
	// Past the longest delay the taps would read samples the ring has already
	// overwritten (or, for a zero frequency, an infinite delay).
	const float max_delay = float(_delay_line.get_max_delay());
	if (! (x <= max_delay))
	{
		x = max_delay;
	}
	_delay_spl = x;
	_delay_int = int(std::ceil(x));
	_delay_line.set_delay(_delay_int);
	const float t = float(_delay_int) - x;
	IM::make_interpolator(_interp, t);
	update_feedback();
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::update_feedback()
{
	for (int i = 0; i < 4; ++i)
	{
		_fdbk[i] = _interp[i] * _feedback;
	}
}

// The four taps are d, d - 1, d - 2 and d - 3 samples back.
template <class IM, class FF, class FO, class A>
float FilterComb<IM, FF, FO, A>::process_sample(float x)
{
	float* const buf = _delay_line.use_buffer();
	const int64_t mask = _delay_line.get_mask();
	const int64_t w = _delay_line.get_write_pos();
	const int64_t r = w - _delay_int;
	const float fb =
		  (_fdbk[0] * buf[r & mask] + _fdbk[1] * buf[(r + 1) & mask])
		+ (_fdbk[2] * buf[(r + 2) & mask] + _fdbk[3] * buf[(r + 3) & mask]);
	const float y = _filter_fdbk.process_sample(fb) + x;
	buf[w] = y;
	_delay_line.set_write_pos((w + 1) & mask);
	return _filter_out.process_sample(y);
}

template <class IM, class FF, class FO, class A>
void FilterComb<IM, FF, FO, A>::clear_buffers()
{
	_delay_line.clear_buffers();
	_delay_line.set_write_pos(0);
	_filter_fdbk.clear_buffers();
	_filter_out.clear_buffers();
}

}  // namespace dsp
