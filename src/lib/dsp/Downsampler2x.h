#pragma once

#include "dsp/Downsampler2xInterface.h"
#include "dsp/dsp_def.h"

#include <algorithm>
#include <vector>

namespace dsp
{

// Polyphase IIR half-band decimator: two chains of NC/2 first-order all-pass
// cells A(z) = (c + z^-1) / (1 + c z^-1) at the output rate, one fed with the
// later and one with the earlier sample of each input pair, averaged. Each cell
// has unit gain at DC, and at the input Nyquist frequency the two chains see
// opposite constants and cancel. NC multiplications per output sample.
// Even coefficient indices belong to the chain of the later sample.
template <int NC>
class Downsampler2x : public Downsampler2xInterface
{
	static_assert(NC >= 2 && NC % 2 == 0, "two chains of equal length");

public:
	static constexpr int NBR_COEFS = NC;

	// All coefficients 0: every cell is a one-sample delay.
	Downsampler2x() = default;

private:
	void do_set_coefs(float const* coef_ptr) override;
	void do_set_coefs(std::vector<double> const& coef_arr) override;
	float do_process_sample(float const* src_ptr) override;
	void do_process_block(float* dst_ptr, float const* src_ptr, long nbr_spl) override;
	void do_clear_buffers() override;
	bool do_check_denormal() const override;

	float _coef[NC] = {};
	float _mem_x[NC] = {};
	float _mem_y[NC] = {};
};

template <int NC>
void Downsampler2x<NC>::do_set_coefs(float const* coef_ptr)
{
	std::copy(coef_ptr, coef_ptr + NC, _coef);
}

// Fewer than NC values fill what they can; the rest keep their value.
template <int NC>
void Downsampler2x<NC>::do_set_coefs(std::vector<double> const& coef_arr)
{
	const int nbr = std::min(int(coef_arr.size()), NC);
	for (int i = 0; i < nbr; ++i)
	{
		_coef[i] = float(coef_arr[i]);
	}
}

template <int NC>
float Downsampler2x<NC>::do_process_sample(float const* src_ptr)
{
	float ua = src_ptr[1];
	float ub = src_ptr[0];
	for (int i = 0; i < NC; i += 2)
	{
		const float ya = (ua - _mem_y[i]) * _coef[i] + _mem_x[i];
		_mem_x[i] = ua;
		_mem_y[i] = ya;
		ua = ya;
		const float yb = (ub - _mem_y[i + 1]) * _coef[i + 1] + _mem_x[i + 1];
		_mem_x[i + 1] = ub;
		_mem_y[i + 1] = yb;
		ub = yb;
	}
	return (_mem_y[NC - 2] + _mem_y[NC - 1]) * 0.5f;
}

template <int NC>
void Downsampler2x<NC>::do_process_block(float* dst_ptr, float const* src_ptr, long nbr_spl)
{
	// Output i only reads inputs 2i and 2i + 1, so in-place use is safe.
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		dst_ptr[pos] = process_sample(src_ptr + pos * 2);
	}
}

template <int NC>
void Downsampler2x<NC>::do_clear_buffers()
{
	std::fill(_mem_x, _mem_x + NC, 0.f);
	std::fill(_mem_y, _mem_y + NC, 0.f);
}

template <int NC>
bool Downsampler2x<NC>::do_check_denormal() const
{
	return std::none_of(_mem_y, _mem_y + NC, is_denormal);
}

}  // namespace dsp
