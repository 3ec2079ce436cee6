/*
 * Fills a static table of function pointers through which callers reach the block mixing kernels.
 * Creating the single instance runs the whole setup: the portable family first, then SSE over it,
 * then AVX2 over part of that, as the processor flags allow. Each pass overwrites the one before,
 * so their order decides the result. The state is set to 1 last, and later setup calls return on
 * seeing it. Calls through the slots check neither the state nor a lock, so the table must not
 * change while audio runs.
 */
#include "synth/effects/CpuOpt.h"

#include "brn/archi/CpuId.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingAvx.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/KernelIsa.h"

namespace
{

// The four buses into the four bands as each family's own pairs of rows.
template <class K>
void copy_mat_4_4_pairs(float* const out[4], const float* const in[4], long nbr_spl, const float gain[16])
{
	// Outputs go in pairs, bands 0 and 1, then 2 and 3. The second turn reads all four inputs
	// again after the first has written its outputs, which is why no output may be an input.
	for (int o = 0; o < 4; o += 2)
	{
		auto lvl = [gain, o] (int i)
		{
			// i is the first bus of a pair and o the first band. For i = 2 and o = 2 this picks
			// gain[10], gain[11], gain[14] and gain[15]: bus 2 into bands 2 and 3, then bus 3 into
			// the same two.
			return dsp::StereoLevel { gain[i * 4 + o], gain[i * 4 + o + 1], gain[i * 4 + 4 + o], gain[i * 4 + 4 + o + 1] };
		};
		// The copy must come first: it overwrites whatever the rows held, and the mix then adds to
		// it. Swapped, buses 2 and 3 would be lost.
		K::copy_mat_2_2_v(out[o], out[o + 1], in[0], in[1], nbr_spl, lvl(0));
		K::mix_mat_2_2_v(out[o], out[o + 1], in[2], in[3], nbr_spl, lvl(2));
	}
}

// Each band from its one bus, or zeros, as each family's own rows.
template <class K>
void copy_sel_4_each(float* const out[4], const float* const in[4], long nbr_spl, const float gain[4])
{
	for (int o = 0; o < 4; ++o)
	{
		// A band without a bus must still be written, or its row would keep older samples; its
		// gain is not read.
		if (in[o] == nullptr)
		{
			K::clear(out[o], nbr_spl);
		}
		else
		{
			K::copy_1_1_v(out[o], in[o], nbr_spl, gain[o]);
		}
	}
}

}  // namespace

// The portable kernels from the start: nothing can call a null slot.
CpuOpt::Scale1V CpuOpt::scale_1_v = &dsp::BasicMixing::scale_1_v;
// Function addresses are constants, so these slots are set before constructors of static objects
// run.
CpuOpt::Scale1Vlr CpuOpt::scale_1_vlr = &dsp::BasicMixing::scale_1_vlr;
CpuOpt::Scale1Vlr CpuOpt::scale_1_vlrauto = &dsp::BasicMixing::scale_1_vlrauto;
CpuOpt::Scale2V CpuOpt::scale_2_v = &dsp::BasicMixing::scale_2_v;
CpuOpt::Copy11 CpuOpt::copy_1_1 = &dsp::BasicMixing::copy_1_1;
CpuOpt::Copy11V CpuOpt::copy_1_1_v = &dsp::BasicMixing::copy_1_1_v;
CpuOpt::Copy11Vlr CpuOpt::copy_1_1_vlr = &dsp::BasicMixing::copy_1_1_vlr;
CpuOpt::Copy11Vlr CpuOpt::copy_1_1_vlrauto = &dsp::BasicMixing::copy_1_1_vlrauto;
CpuOpt::Copy12 CpuOpt::copy_1_2 = &dsp::BasicMixing::copy_1_2;
CpuOpt::Copy21 CpuOpt::copy_2_1 = &dsp::BasicMixing::copy_2_1;
CpuOpt::Copy22 CpuOpt::copy_2_2 = &dsp::BasicMixing::copy_2_2;
CpuOpt::Mat22V CpuOpt::copy_mat_2_2_v = &dsp::BasicMixing::copy_mat_2_2_v;
CpuOpt::Mat22Vlr CpuOpt::copy_mat_2_2_vlr = &dsp::BasicMixing::copy_mat_2_2_vlr;
CpuOpt::Mat22Vlr CpuOpt::copy_mat_2_2_vlrauto = &dsp::BasicMixing::copy_mat_2_2_vlrauto;
// No single portable kernel serves here: the slot takes the template above, built on this family's
// two by two kernels.
CpuOpt::Mat44V CpuOpt::copy_mat_4_4_v = &copy_mat_4_4_pairs<dsp::BasicMixing>;
CpuOpt::Sel4V CpuOpt::copy_sel_4_v = &copy_sel_4_each<dsp::BasicMixing>;
CpuOpt::Copy11 CpuOpt::mix_1_1 = &dsp::BasicMixing::mix_1_1;
CpuOpt::Copy11V CpuOpt::mix_1_1_v = &dsp::BasicMixing::mix_1_1_v;
CpuOpt::Copy11Vlr CpuOpt::mix_1_1_vlr = &dsp::BasicMixing::mix_1_1_vlr;
CpuOpt::Copy11Vlr CpuOpt::mix_1_1_vlrauto = &dsp::BasicMixing::mix_1_1_vlrauto;
CpuOpt::Copy12 CpuOpt::mix_1_2 = &dsp::BasicMixing::mix_1_2;
CpuOpt::Mix21V CpuOpt::mix_2_1_v = &dsp::BasicMixing::mix_2_1_v;
CpuOpt::Mix21Vlr CpuOpt::mix_2_1_vlr = &dsp::BasicMixing::mix_2_1_vlr;
CpuOpt::Copy22 CpuOpt::mix_2_2 = &dsp::BasicMixing::mix_2_2;
CpuOpt::Mat22V CpuOpt::mix_mat_2_2_v = &dsp::BasicMixing::mix_mat_2_2_v;
CpuOpt::Mat22Vlr CpuOpt::mix_mat_2_2_vlr = &dsp::BasicMixing::mix_mat_2_2_vlr;
CpuOpt::Mat22Vlr CpuOpt::mix_mat_2_2_vlrauto = &dsp::BasicMixing::mix_mat_2_2_vlrauto;
CpuOpt::Copy11 CpuOpt::mult_ip_1_1 = &dsp::BasicMixing::mult_ip_1_1;
CpuOpt::Copy12 CpuOpt::mult_ip_1_2 = &dsp::BasicMixing::mult_ip_1_2;
CpuOpt::Spread12V CpuOpt::copy_spread_1_2_v = &dsp::BasicMixing::copy_spread_1_2_v;
CpuOpt::Spread12V CpuOpt::mix_spread_1_2_v = &dsp::BasicMixing::mix_spread_1_2_v;
CpuOpt::Clear CpuOpt::clear = &dsp::BasicMixing::clear;
CpuOpt::Fill CpuOpt::fill = &dsp::BasicMixing::fill;
CpuOpt::Fill CpuOpt::add_cst_1_1 = &dsp::BasicMixing::add_cst_1_1;

namespace
{

// Both families have the same names and signatures: one list serves both.
template <class K>
void fill_table()
{
	// Each name is looked up in K at compile time, so a family lacking one fails to build. A new
	// slot needs a line here as well as its initial value above, or it stays portable in the SSE
	// pass.
	CpuOpt::scale_1_v = &K::scale_1_v;
	CpuOpt::scale_1_vlr = &K::scale_1_vlr;
	CpuOpt::scale_1_vlrauto = &K::scale_1_vlrauto;
	CpuOpt::scale_2_v = &K::scale_2_v;
	CpuOpt::copy_1_1 = &K::copy_1_1;
	CpuOpt::copy_1_1_v = &K::copy_1_1_v;
	CpuOpt::copy_1_1_vlr = &K::copy_1_1_vlr;
	CpuOpt::copy_1_1_vlrauto = &K::copy_1_1_vlrauto;
	CpuOpt::copy_1_2 = &K::copy_1_2;
	CpuOpt::copy_2_1 = &K::copy_2_1;
	CpuOpt::copy_2_2 = &K::copy_2_2;
	CpuOpt::copy_mat_2_2_v = &K::copy_mat_2_2_v;
	CpuOpt::copy_mat_2_2_vlr = &K::copy_mat_2_2_vlr;
	CpuOpt::copy_mat_2_2_vlrauto = &K::copy_mat_2_2_vlrauto;
	CpuOpt::mix_1_1 = &K::mix_1_1;
	CpuOpt::mix_1_1_v = &K::mix_1_1_v;
	CpuOpt::mix_1_1_vlr = &K::mix_1_1_vlr;
	CpuOpt::mix_1_1_vlrauto = &K::mix_1_1_vlrauto;
	CpuOpt::mix_1_2 = &K::mix_1_2;
	CpuOpt::mix_2_1_v = &K::mix_2_1_v;
	CpuOpt::mix_2_1_vlr = &K::mix_2_1_vlr;
	CpuOpt::mix_2_2 = &K::mix_2_2;
	CpuOpt::mix_mat_2_2_v = &K::mix_mat_2_2_v;
	// Instantiated per family, so the inner calls go straight to K's kernels and not through the
	// table.
	CpuOpt::copy_mat_4_4_v = &copy_mat_4_4_pairs<K>;
	CpuOpt::copy_sel_4_v = &copy_sel_4_each<K>;
	CpuOpt::mix_mat_2_2_vlr = &K::mix_mat_2_2_vlr;
	CpuOpt::mix_mat_2_2_vlrauto = &K::mix_mat_2_2_vlrauto;
	CpuOpt::mult_ip_1_1 = &K::mult_ip_1_1;
	CpuOpt::mult_ip_1_2 = &K::mult_ip_1_2;
	CpuOpt::clear = &K::clear;
	CpuOpt::fill = &K::fill;
	CpuOpt::add_cst_1_1 = &K::add_cst_1_1;
	// Named outright instead of through K, so the SSE pass leaves these two portable; setup_avx2
	// replaces them.
	CpuOpt::copy_spread_1_2_v = &dsp::BasicMixing::copy_spread_1_2_v;
	CpuOpt::mix_spread_1_2_v = &dsp::BasicMixing::mix_spread_1_2_v;
}

}  // namespace

CpuOpt::CpuOpt()
{
	setup_internal();
}

void CpuOpt::setup()
{
	// On the first call the constructor has done the work by the time use_instance returns, and
	// setup_internal then leaves at once.
	use_instance().setup_internal();
}

CpuOpt& CpuOpt::use_instance()
{
	// Built on first use; the language makes other threads wait until the constructor ends.
	// Nothing called from that constructor may come back here, since re-entering the
	// initialisation is undefined.
	static CpuOpt instance;
	return instance;
}

bool CpuOpt::is_ready()
{
	// Asking also creates the instance if need be, and so fills the table.
	return use_instance()._state.load(std::memory_order_acquire) == 1;
}

void CpuOpt::setup_internal()
{
	// The acquire pairs with the release store at the end: a thread that reads 1 also sees the
	// slots written before it.
	if (_state.load(std::memory_order_acquire) == 1)
	{
		return;
	}
	setup_cpp();
	// The flags must hold their final values by now, as the choice is made once and a later change
	// would not reach the table.
	if (brn::archi::CpuId::_instance._sse2_flag)
	{
		setup_sse();
	}
	// The AVX kernels leave their last frames to the SSE ones.
	if (brn::archi::CpuId::_instance._sse2_flag && brn::archi::CpuId::_instance._avx2_flag)
	{
		setup_avx2();
	}
	// Stored last, so that 1 is never seen with a table half filled.
	_state.store(1, std::memory_order_release);
}

void CpuOpt::setup_cpp()
{
	// Resets the table alone: the switch made by setup_avx2 in KernelIsa stays as it was.
	fill_table<dsp::BasicMixing>();
}

void CpuOpt::setup_sse()
{
	// Writes every slot, so running it after setup_avx2 would put the AVX mixing kernels out of
	// the table again.
	fill_table<dsp::BasicMixingSseGccAlign>();
}

// The voice's heaviest kernels (sample reading, filters, curves) in their
// AVX2 versions, and the mixing slots the voices and every block's mix and
// output use most; the other slots keep their SSE kernels.
void CpuOpt::setup_avx2()
{
	// Acts outside this table: Effect, for one, asks KernelIsa before it runs bands in lanes.
	dsp::KernelIsa::use_avx2(true);
	typedef dsp::BasicMixingAvx K;
	// Slots not listed from here on, such as copy_1_1 and mix_2_1_v, keep what the SSE pass gave
	// them, so that pass must have run.
	scale_1_v = &K::scale_1_v;
	scale_1_vlrauto = &K::scale_1_vlrauto;
	copy_2_2 = &K::copy_2_2;
	copy_mat_2_2_v = &K::copy_mat_2_2_v;
	copy_mat_2_2_vlrauto = &K::copy_mat_2_2_vlrauto;
	mix_1_1 = &K::mix_1_1;
	mix_1_1_v = &K::mix_1_1_v;
	mix_1_1_vlrauto = &K::mix_1_1_vlrauto;
	mix_2_2 = &K::mix_2_2;
	mix_mat_2_2_v = &K::mix_mat_2_2_v;
	copy_mat_4_4_v = &K::copy_mat_4_4_v;
	copy_sel_4_v = &K::copy_sel_4_v;
	mult_ip_1_1 = &K::mult_ip_1_1;
	mult_ip_1_2 = &K::mult_ip_1_2;
	scale_2_v = &K::scale_2_v;
	copy_spread_1_2_v = &K::copy_spread_1_2_v;
	mix_spread_1_2_v = &K::mix_spread_1_2_v;
	clear = &K::clear;
	fill = &K::fill;
	add_cst_1_1 = &K::add_cst_1_1;
}
