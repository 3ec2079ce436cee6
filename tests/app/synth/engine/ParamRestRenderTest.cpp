/*
 * Runs two engine roots through one script of outside changes and compares them after every block.
 * One twin renders as it is; the other has its modulated parameters woken first, so nothing in it
 * is skipped. Each script step acts on a single twin through parameter names, so the test applies
 * it to both before either renders. State carries over from one step to the next, which makes the
 * order of the script part of the test.
 */
#include "synth/engine/JXVarnixDsp.h"
#include "synth/params/FullJxvParamBase.h"

#include "mppi/modulation/ModProbeInterface.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using plx_test::DspRootFixture;

namespace
{

// Values and amounts go into one flat list, in pairs, so comparing two lists also compares the
// number and the order of the ticks. The sample count is dropped.
struct RenderFedProbe : mppi::ModProbeInterface
{
	std::vector<float> _fed;
	void tick(int /*nbr_spl*/, float val, float amount) override
	{
		_fed.push_back(val);
		_fed.push_back(amount);
	}
};

// One root and its modulated parameters, found through the registry.
struct RenderTwin
{
	DspRootFixture f;
	std::vector<FullJxvParamBase*> jxv_arr;
	RenderFedProbe probe;
	RenderFedProbe lfo_probe;

	// Parameters for which the lookup gives null are left out. The list follows the registry
	// order, so entry k means the same parameter in both twins.
	RenderTwin()
	{
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
		{
			if (FullJxvParamBase* p = f.dsp->get_jxv_param(&f.dsp->get_param_ref(i)))
			{
				jxv_arr.push_back(p);
			}
		}
	}

	// Linear search by displayed name: the first match wins, and -1 means that no parameter has
	// it.
	int index_of(std::string const& name) const
	{
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
		{
			char name_0[256];
			f.dsp->get_param_ref(i).get_name(name_0, sizeof(name_0));
			if (name == name_0)
			{
				return i;
			}
		}
		return -1;
	}

	mppi::NormalizedParamInterface& param(std::string const& name, int sub = 0) const
	{
		const int index = index_of(name);
		// A function that returns a reference cannot use ASSERT, so an unknown name records a
		// failure and falls back to parameter 0 instead of indexing with -1.
		EXPECT_GE(index, 0) << name;
		return f.dsp->get_param_ref(std::max(index, 0) + sub);
	}

	FullJxvParamBase& jxv(std::string const& name) const
	{
		// The name must belong to a modulated parameter, one the constructor would have put in
		// jxv_arr, as the pointer is dereferenced directly.
		return *f.dsp->get_jxv_param(&param(name));
	}

	void wake_all()
	{
		for (FullJxvParamBase* p : jxv_arr)
		{
			p->wake();
		}
	}
};

// Offsets of the settings after a description.
constexpr int RENDER_LFO_AMT = 2;
// Added to the index of the named parameter: param("Mix Bus1-B1", RENDER_ADSR_AMT) is the
// parameter seven places after "Mix Bus1-B1".
constexpr int RENDER_ADSR_AMT = 7;

struct RenderStep
{
	const char* _name;
	std::function<void (RenderTwin& r)> _act;
};

const std::vector<unsigned char>& render_calm_state()
{
	// Built once, from a twin of its own, so both engines under test load the same bytes and the
	// state owes nothing to what the script did before.
	static const std::vector<unsigned char> chunk = [] {
		RenderTwin src;
		src.param("B2 Flt Frq").set_norm_val(0.4f);
		std::vector<unsigned char> c(size_t(src.f.dsp->get_object_size()));
		src.f.dsp->write_to_memory(c.data());
		return c;
	}();
	return chunk;
}

// Every kind of change from outside the engine takes, each after the
// engine has sat silent long enough for its parameter sets to rest.
const std::vector<RenderStep>& render_script()
{
	// Later steps rely on earlier ones: the depth and amount steps are taken back by setting 0.5,
	// the envelope needs its own note to run, and the probes stay attached until "probes off". A
	// step moved elsewhere may no longer exercise what its name says.
	static const std::vector<RenderStep> steps =
	{
		{ "silence", [] (RenderTwin&) {} },
		{ "note on", [] (RenderTwin& r) { r.f.note_on(10, 60); } },
		{ "note off", [] (RenderTwin& r) { r.f.note_off(5, 60); } },
		{ "host value", [] (RenderTwin& r) { r.param("Voice Filter Cutoff").set_norm_val(0.3f); } },
		{ "band value", [] (RenderTwin& r) { r.param("B1 Flt Frq").set_norm_val(0.35f); } },
		{ "mix gain", [] (RenderTwin& r) { r.param("Mix Bus1-B1").set_norm_val(0.2f); } },
		{ "LFO depth on a band", [] (RenderTwin& r) { r.param("B1 Flt Frq", RENDER_LFO_AMT).set_norm_val(0.8f); } },
		{ "LFO phase", [] (RenderTwin& r) { r.f.dsp->send_scalar_msg(1216, 0.25f); } },
		{ "LFO phase of one that is off", [] (RenderTwin& r) { r.f.dsp->send_scalar_msg(1216 + 20, 0.75f); } },
		{ "LFO depth off", [] (RenderTwin& r) { r.param("B1 Flt Frq", RENDER_LFO_AMT).set_norm_val(0.5f); } },
		{ "tempo", [] (RenderTwin& r) { r.f.dsp->set_tempo(90); } },
		{ "envelope amount", [] (RenderTwin& r) { r.param("Mix Bus1-B1", RENDER_ADSR_AMT).set_norm_val(0.7f); } },
		{ "note for the envelope", [] (RenderTwin& r) { r.f.note_on(0, 64); } },
		{ "its note off", [] (RenderTwin& r) { r.f.note_off(30, 64); } },
		{ "envelope off", [] (RenderTwin& r) { r.param("Mix Bus1-B1", RENDER_ADSR_AMT).set_norm_val(0.5f); } },
		{ "probe on a value", [] (RenderTwin& r) { r.jxv("B3 Flt Frq").set_main_probe(r.probe); } },
		{ "probe on an LFO", [] (RenderTwin& r) { r.jxv("VCA").use_lfo_mod().set_probe(r.lfo_probe); } },
		{ "probes off", [] (RenderTwin& r) { r.jxv("B3 Flt Frq").remove_main_probe(); r.jxv("VCA").use_lfo_mod().remove_probe(); } },
		{ "pitch bend and controller", [] (RenderTwin& r) { r.f.dsp->send_midi_pitch_bend(0, 0.3f); r.f.dsp->send_midi_cc(0, 1, 90); } },
		{ "clear", [] (RenderTwin& r) { r.f.dsp->clear_buffers(); } },
		{ "program change", [] (RenderTwin& r) { r.f.dsp->send_midi_program_change(0, 2); } },
		{ "state chunk", [] (RenderTwin& r) { r.f.dsp->read_from_memory(render_calm_state().data(), long(render_calm_state().size())); } },
		{ "note after the chunk", [] (RenderTwin& r) { r.f.note_on(3, 67); } },
	};
	return steps;
}

// The engine as it runs, beside one whose parameters are all woken before
// every block, so that each of them is looked at in every sub-block as
// without any skip: the same output and the same values, bit for bit.
TEST(ParamRestRender, skipping_the_sets_at_rest_changes_no_bit_of_output_or_value)
{
	RenderTwin skipped;
	RenderTwin full;
	// Guards the value comparison below: with an empty or short list it would pass without looking
	// at much.
	ASSERT_GT(skipped.jxv_arr.size(), 80u);
	ASSERT_EQ(skipped.jxv_arr.size(), full.jxv_arr.size());
	// One round of these lengths is 1869 samples, and the 60 blocks of a step make 12 rounds,
	// 22428 samples. The uneven 37 shifts the block borders against any regular division of time.
	const long len_arr[] = { 512, 37, 256, 64, 1000 };
	std::vector<float> out_s;
	std::vector<float> out_f;
	float peak = 0;
	for (RenderStep const& step : render_script())
	{
		step._act(skipped);
		step._act(full);
		for (int b = 0; b < 60; ++b)
		{
			const long len = len_arr[b % std::size(len_arr)];
			skipped.f.render(out_s, len);
			// Repeated for each block, because a parameter woken once could come to rest again.
			// Only the reference twin is woken.
			full.wake_all();
			full.f.render(out_f, len);
			for (float x : out_s)
			{
				peak = std::max(peak, std::fabs(x));
			}
			// Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ here, while
			// two identical NaN patterns are equal.
			ASSERT_EQ(std::memcmp(out_s.data(), out_f.data(), out_s.size() * sizeof(float)), 0) << step._name << " block " << b;
			for (size_t k = 0; k < skipped.jxv_arr.size(); ++k)
			{
				FullJxvParamBase const& run = *skipped.jxv_arr[k];
				FullJxvParamBase const& ref = *full.jxv_arr[k];
				// The cast to 64-bit integers gives the values the same bit-exact comparison as
				// the output.
				ASSERT_EQ(std::bit_cast<uint64_t>(run.get_mod_val()), std::bit_cast<uint64_t>(ref.get_mod_val()))
					<< step._name << " block " << b << " param " << k;
				ASSERT_EQ(std::bit_cast<uint64_t>(run.get_cur_phase()), std::bit_cast<uint64_t>(ref.get_cur_phase()))
					<< step._name << " block " << b << " param " << k;
			}
		}
	}
	EXPECT_EQ(skipped.probe._fed, full.probe._fed);
	EXPECT_EQ(skipped.lfo_probe._fed, full.lfo_probe._fed);
	// Equal lists prove nothing if both are empty, so the value probe must have been fed; likewise
	// the peak below shows that the engines made sound rather than matching silence.
	EXPECT_FALSE(skipped.probe._fed.empty());
	EXPECT_GT(peak, 1e-3f);
}

}  // namespace
