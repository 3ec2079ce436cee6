// The built plug-in loaded in this process as a host loads it: values that are
// not numbers or out of range in a saved state never reach the audio.

#include "PluginInstance.h"
#include "MidiScore.h"
#include "TestPaths.h"

#include "fuzz/Targets.h"
#include "support/FuzzCases.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using render_host::PluginInstance;
using render_host::ScoreEvent;
using namespace mppi::vst2;

namespace
{

constexpr int BLOCK = 256;
constexpr int PARAM_SYNC = 1;
constexpr int PARAM_PAN_LFO_AMT = 1063;
constexpr int NBR_PARAM = 1216;

class PluginValue : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string err;
		ASSERT_TRUE(_plugin.load(PLX_BUNDLE, err)) << err;
		_plugin.start(44100, BLOCK, 120);
		_plugin.preroll(0.5);
		const int nbr_chn = std::max(_plugin.effect()->numOutputs, 2);
		_buf.assign(size_t(nbr_chn), std::vector<float>(BLOCK, 0.0f));
		for (auto& chn : _buf)
		{
			_ptr.push_back(chn.data());
		}
		_good = _plugin.get_state();
		ASSERT_FALSE(_good.empty());
	}

	// Where the current program's value of a parameter is in a saved state:
	// the record after "Sett", big-endian floats after its 12-byte head and
	// name; 0 when there is no such place.
	static size_t find_current(std::vector<unsigned char> const& state, int index)
	{
		const char tag[] = "Sett";
		const auto it = std::search(state.begin(), state.end(), tag, tag + 4);
		if (it == state.end() || size_t(it - state.begin()) + 14 > state.size())
		{
			return 0;
		}
		const size_t rec = size_t(it - state.begin()) + 8;
		const size_t name_len = (size_t(state[rec + 4]) << 8) | state[rec + 5];
		const size_t pos = rec + 12 + name_len + 4 * size_t(index);
		return (pos + 4 <= state.size()) ? pos : 0;
	}

	static void poke_current(std::vector<unsigned char>& state, int index, float val)
	{
		const size_t pos = find_current(state, index);
		ASSERT_NE(0u, pos);
		uint32_t bits = 0;
		std::memcpy(&bits, &val, 4);
		for (int b = 0; b < 4; ++b)
		{
			state[pos + size_t(b)] = uint8_t(bits >> (24 - 8 * b));
		}
	}

	static float peek_current(std::vector<unsigned char> const& state, int index)
	{
		const size_t pos = find_current(state, index);
		if (pos == 0)
		{
			return std::numeric_limits<float>::quiet_NaN();
		}
		uint32_t bits = 0;
		for (int b = 0; b < 4; ++b)
		{
			bits = (bits << 8) | state[pos + size_t(b)];
		}
		float val = 0;
		std::memcpy(&val, &bits, 4);
		return val;
	}

	// Blocks of a chord held from the first; the number of samples that are
	// not finite, and the loudest of the others.
	int play(int nbr_block, double& peak)
	{
		static const ScoreEvent on[] = {
			{ 0, { 0x90, 48, 100 }, 3 }, { 0, { 0x90, 60, 100 }, 3 }, { 0, { 0x90, 64, 100 }, 3 }, { 0, { 0x90, 67, 100 }, 3 },
		};
		int bad = 0;
		peak = 0;
		for (int b = 0; b < nbr_block; ++b)
		{
			for (auto& chn : _buf)
			{
				std::fill(chn.begin(), chn.end(), 0.0f);
			}
			const int nbr_ev = (b == 0) ? 4 : 0;
			_plugin.process(on, nbr_ev, std::vector<int>(size_t(nbr_ev), 0), _ptr.data(), _ptr.data(), BLOCK);
			for (auto const& chn : _buf)
			{
				for (float x : chn)
				{
					bad += std::isfinite(x) ? 0 : 1;
					peak = std::isfinite(x) ? std::max(peak, double(std::fabs(x))) : peak;
				}
			}
		}
		return bad;
	}

	void all_notes_off()
	{
		static const ScoreEvent off[] = { { 0, { 0xB0, 123, 0 }, 3 } };
		_plugin.process(off, 1, { 0 }, _ptr.data(), _ptr.data(), BLOCK);
	}

	PluginInstance _plugin;
	std::vector<std::vector<float>> _buf;
	std::vector<float*> _ptr;
	std::vector<unsigned char> _good;
};

}  // namespace

// A state whose current program holds values that are not numbers, or are
// out of range (one parameter, or every one: the filter types among them),
// is taken with the values made safe: the chord plays finite, the state saves
// back with values within 0..1, and the good state plays clean from its first
// block and sounds again.
TEST_F(PluginValue, damaged_values_in_a_saved_state_never_reach_the_audio)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		int index;                 // -1: every parameter
		float val;
	};
	const Case cases[] = {
		{ PARAM_PAN_LFO_AMT, nan }, { PARAM_SYNC, nan }, { PARAM_PAN_LFO_AMT, inf },
		{ -1, nan }, { -1, 2.0f }, { -1, -inf }, { -1, -1e30f },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE("parameter " + std::to_string(c.index) + " = " + std::to_string(c.val));
		std::vector<unsigned char> state = _good;
		for (int i = 0; i < NBR_PARAM; ++i)
		{
			if (c.index < 0 || c.index == i)
			{
				poke_current(state, i, c.val);
			}
		}
		ASSERT_TRUE(_plugin.set_state(state));
		const std::vector<unsigned char> saved = _plugin.get_state();
		for (int i = 0; i < NBR_PARAM; ++i)
		{
			const float v = peek_current(saved, i);
			ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << i << ": " << v;
		}
		double peak = 0;
		EXPECT_EQ(0, play(8, peak));
		all_notes_off();

		ASSERT_TRUE(_plugin.set_state(_good));
		EXPECT_EQ(0, play(4, peak));
		all_notes_off();
		// Sound again once the samples are back: no state is left broken.
		_plugin.preroll(0.3);
		EXPECT_EQ(0, play(8, peak));
		EXPECT_GT(peak, 1e-4);
		all_notes_off();
	}
}

// A state whose every gain stands at its top (master volume, VCA, sub and
// noise, the 16 mix gains, the four bands' gains with their LFOs and
// envelopes at full, their distortion at its hardest) plays the chord loud,
// but no sample leaves over full scale, from the first block on: it played
// at +50 dBFS, and nothing capped the output (the RMS limiter is off, and
// when on it lets a burst through).
TEST_F(PluginValue, a_state_with_every_gain_at_its_top_never_plays_over_full_scale)
{
	std::vector<int> top_list = { 630, 390, 277, 319 };
	for (int k = 0; k < 16; ++k)
	{
		top_list.push_back(406 + 14 * k);
	}
	for (int band = 0; band < 4; ++band)
	{
		const int base = 652 + 141 * band;
		// Distortion level and density; gain, its LFO amount and envelope amount.
		for (int ofs : { 71, 85, 113, 115, 120 })
		{
			top_list.push_back(base + ofs);
		}
	}
	std::vector<unsigned char> state = _good;
	for (int index : top_list)
	{
		poke_current(state, index, 1.0f);
	}
	ASSERT_TRUE(_plugin.set_state(state));
	double peak = 0;
	EXPECT_EQ(0, play(40, peak));
	EXPECT_LE(peak, 1.0);
	EXPECT_GT(peak, 0.9);
	all_notes_off();
}

// The plug-in's own chunks, damaged: read or refused, saved back stably, and
// the chord finite. Each case loads a whole state: fewer cases.
TEST(PluginChunkMutation, damaged_chunks_are_read_or_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::plugin_chunk, 7, 150);
}

// A host that lets the user type a value, or keeps parameters as the texts it
// was shown, gives the plug-in its own display texts back: every parameter
// that reads typed text takes its text and shows the same text again. The
// LFO waveforms' names, the limiter's Off and the band balances' dry and wet
// pairs are shown but never read, so those parameters keep their value.
TEST_F(PluginValue, every_parameter_takes_back_the_text_it_displays)
{
	const auto shown_only = [](const std::string& shown)
	{
		const bool pair = shown.size() > 4 && shown.front() == '[' && shown.find("]/[") != std::string::npos;
		const auto* const names = dsp::Lfo::WF_TYPE_NAME_0;
		return pair || shown == "Off" || std::find(names, names + dsp::Lfo::WF_TYPE_NBR_ELT, shown) != names + dsp::Lfo::WF_TYPE_NBR_ELT;
	};
	for (int prog : { 0, 11 })
	{
		_plugin.dispatch(EffOpcode_SET_PROGRAM, 0, prog);
		std::vector<std::string> refused;
		for (int i = 0; i < NBR_PARAM; ++i)
		{
			const std::string name = _plugin.get_text(EffOpcode_GET_PARAM_NAME, i);
			const std::string shown = _plugin.get_text(EffOpcode_GET_PARAM_DISPLAY, i);
			char buf[512] = {};
			std::strncpy(buf, shown.c_str(), sizeof(buf) - 1);
			const intptr_t taken = _plugin.dispatch(EffOpcode_STRING_TO_PARAMETER, i, 0, buf);
			const std::string again = _plugin.get_text(EffOpcode_GET_PARAM_DISPLAY, i);
			if (again != shown || (taken == 0 && ! shown_only(shown)))
			{
				refused.push_back(std::to_string(i) + " " + name + ": '" + shown + "' -> '" + again + "'");
			}
		}
		EXPECT_TRUE(refused.empty()) << "program " << prog << ", " << refused.size() << " refused, first: " << (refused.empty() ? std::string() : refused.front());
	}
}
