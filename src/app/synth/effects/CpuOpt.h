#pragma once

#include "dsp/StereoLevel.h"

#include <atomic>
#include <cstdint>

// The block mixing kernels the engine calls, chosen once per process between
// the portable ones and the SSE ones. Every slot starts on the portable kernel,
// so a table read before setup() still works; setup() moves all slots to SSE
// when the processor has it; with AVX2 too, the busiest slots move to AVX and
// the DSP library's voice kernels to AVX2. Filled on the thread that creates
// the plug-in, before any audio; read-only afterwards.
class CpuOpt
{
public:
	typedef void (*Scale1V)(float data[], long nbr_spl, float vol);
	typedef void (*Scale1Vlr)(float data[], long nbr_spl, float vol_beg, float vol_end);
	typedef void (*Copy11)(float out[], const float in[], long nbr_spl);
	typedef void (*Copy11V)(float out[], const float in[], long nbr_spl, float vol);
	typedef void (*Copy11Vlr)(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	typedef void (*Copy12)(float out_l[], float out_r[], const float in[], long nbr_spl);
	typedef void (*Copy21)(float out[], const float in_l[], const float in_r[], long nbr_spl);
	typedef void (*Copy22)(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	typedef void (*Mat22V)(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const dsp::StereoLevel& lvl);
	typedef void (*Mat22Vlr)(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const dsp::StereoLevel& lvl_beg, const dsp::StereoLevel& lvl_end);
	typedef void (*Mat44V)(float* const out[4], const float* const in[4], long nbr_spl, const float gain[16]);
	typedef void (*Sel4V)(float* const out[4], const float* const in[4], long nbr_spl, const float gain[4]);
	typedef void (*Mix21V)(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	typedef void (*Mix21Vlr)(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	typedef void (*Scale2V)(float data_l[], float data_r[], long nbr_spl, float vol);
	typedef void (*Spread12V)(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r);
	typedef void (*Clear)(float data[], long nbr_spl);
	typedef void (*Fill)(float data[], long nbr_spl, float val);

	static void setup();
	static CpuOpt& use_instance();
	static bool is_ready();
	void setup_internal();

	static void setup_cpp();
	static void setup_sse();
	static void setup_avx2();
	static void setup_altivec() {}
	static void setup_3dnow() {}

	static Scale1V scale_1_v;
	static Scale1Vlr scale_1_vlr;
	static Scale1Vlr scale_1_vlrauto;
	static Scale2V scale_2_v;
	static Copy11 copy_1_1;
	static Copy11V copy_1_1_v;
	static Copy11Vlr copy_1_1_vlr;
	static Copy11Vlr copy_1_1_vlrauto;
	static Copy12 copy_1_2;
	static Copy21 copy_2_1;
	static Copy22 copy_2_2;
	static Mat22V copy_mat_2_2_v;
	static Mat22Vlr copy_mat_2_2_vlr;
	static Mat22Vlr copy_mat_2_2_vlrauto;
	// The mix stage's four buses into the four bands' inputs, gain[bus * 4
	// + band]: copy_mat_2_2_v from buses 0 and 1, then mix_mat_2_2_v from
	// buses 2 and 3, in one pass on AVX2. No output is an input.
	static Mat44V copy_mat_4_4_v;
	// The same where each band takes one bus or none: out[o] = in[o] *
	// gain[o], zeros for a null in[o], in one pass on AVX2.
	static Sel4V copy_sel_4_v;
	static Copy11 mix_1_1;
	static Copy11V mix_1_1_v;
	static Copy11Vlr mix_1_1_vlr;
	static Copy11Vlr mix_1_1_vlrauto;
	static Copy12 mix_1_2;
	static Mix21V mix_2_1_v;
	static Mix21Vlr mix_2_1_vlr;
	static Copy22 mix_2_2;
	static Mat22V mix_mat_2_2_v;
	static Mat22Vlr mix_mat_2_2_vlr;
	static Mat22Vlr mix_mat_2_2_vlrauto;
	static Copy11 mult_ip_1_1;
	static Copy12 mult_ip_1_2;
	// The effect bands' mono results into the two output rows. No SSE
	// kernels of their own: the portable ones vectorize as well.
	static Spread12V copy_spread_1_2_v;
	static Spread12V mix_spread_1_2_v;
	static Clear clear;
	static Fill fill;
	static Fill add_cst_1_1;

private:
	CpuOpt();
	CpuOpt(CpuOpt const&) = delete;
	CpuOpt& operator=(CpuOpt const&) = delete;

	std::atomic<int32_t> _state { 0 };
};
