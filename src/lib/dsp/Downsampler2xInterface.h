#pragma once

#include <vector>

namespace dsp
{

// Halves the sample rate of a stream.
class Downsampler2xInterface
{
public:
	virtual ~Downsampler2xInterface() = default;

	void set_coefs(float const* coef_ptr) { do_set_coefs(coef_ptr); }
	void set_coefs(std::vector<double> const& coef_arr) { do_set_coefs(coef_arr); }
	// Two inputs, the earlier at index 0, give one output.
	float process_sample(float const* src_ptr) { return do_process_sample(src_ptr); }
	// nbr_spl outputs from 2 * nbr_spl inputs; dst may be src.
	void process_block(float* dst_ptr, float const* src_ptr, long nbr_spl) { do_process_block(dst_ptr, src_ptr, nbr_spl); }
	void clear_buffers() { do_clear_buffers(); }
	bool check_denormal() const { return do_check_denormal(); }

private:
	virtual void do_set_coefs(float const* coef_ptr) = 0;
	virtual void do_set_coefs(std::vector<double> const& coef_arr) = 0;
	virtual float do_process_sample(float const* src_ptr) = 0;
	virtual void do_process_block(float* dst_ptr, float const* src_ptr, long nbr_spl) = 0;
	virtual void do_clear_buffers() = 0;
	virtual bool do_check_denormal() const = 0;
};

}  // namespace dsp
