// A song exported or bounced right after it is opened, as session hosts and
// batch renders do it: the instance is resumed, given its saved state, resumed
// again, and the render starts at once, faster than real time, whatever the
// host answers when asked its process level. The first note must sound as it
// does in a render that waited for the plug-in to settle.

#include "PluginInstance.h"
#include "MidiScore.h"
#include "TestPaths.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "synth/presets/StateChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using render_host::PluginInstance;
using render_host::ScoreEvent;
using namespace mppi::vst2;

namespace
{

constexpr double LOAD_RATE = 48000;
// What Ardour's dummy backend gives its plug-ins.
constexpr int LOAD_BLOCK = 1024;
constexpr int LOAD_NBR_BLOCKS = 24;
// Far longer than the plug-in's timer needs to bring the samples in.
constexpr double LOAD_WAIT_S = 0.6;
const int load_chord[] = { 48, 60, 64, 67 };

// The saved song of one factory program.
std::vector<unsigned char> load_saved_state(int prog)
{
	PluginInstance plugin;
	std::string err;
	EXPECT_TRUE(plugin.load(PLX_BUNDLE, err)) << err;
	plugin.start(LOAD_RATE, LOAD_BLOCK, 120);
	plugin.dispatch(EffOpcode_SET_PROGRAM, 0, prog);
	return plugin.get_state();
}

struct LoadRender
{
	std::vector<float> _left;
	std::vector<float> _right;
};

// A new instance opened with the state, the process level answered, the
// wait (none: the render starts at once), then the chord from the first
// block.
LoadRender render_after_load(std::vector<unsigned char> const& state, int32_t level, double wait_s)
{
	PluginInstance plugin;
	std::string err;
	EXPECT_TRUE(plugin.load(PLX_BUNDLE, err)) << err;
	plugin.set_process_level(level);
	plugin.start(LOAD_RATE, LOAD_BLOCK, 120);
	EXPECT_TRUE(plugin.restore_state(state));
	PluginInstance::wait(wait_s);

	std::vector<ScoreEvent> chord;
	for (int key : load_chord)
	{
		chord.push_back(ScoreEvent { 0, { 0x90, uint8_t(key), 100 }, 3 });
	}
	std::vector<std::vector<float>> buf(2, std::vector<float>(LOAD_BLOCK, 0.0f));
	std::vector<float*> ptr { buf[0].data(), buf[1].data() };
	LoadRender res;
	for (int b = 0; b < LOAD_NBR_BLOCKS; ++b)
	{
		const int nbr_ev = (b == 0) ? int(chord.size()) : 0;
		plugin.process(chord.data(), nbr_ev, std::vector<int>(size_t(nbr_ev), 0), ptr.data(), ptr.data(), LOAD_BLOCK);
		res._left.insert(res._left.end(), buf[0].begin(), buf[0].end());
		res._right.insert(res._right.end(), buf[1].begin(), buf[1].end());
	}
	return res;
}

float load_diff(std::vector<float> const& a, std::vector<float> const& b)
{
	float d = (a.size() == b.size()) ? 0.0f : 1.0f;
	for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
	{
		d = std::max(d, std::fabs(a[i] - b[i]));
	}
	return d;
}

float load_peak(std::vector<float> const& x, size_t beg, size_t end)
{
	float p = 0;
	for (size_t i = beg; i < std::min(end, x.size()); ++i)
	{
		p = std::max(p, std::fabs(x[i]));
	}
	return p;
}

}  // namespace

// Every factory program, each sample-playing one among them: what the
// render at once plays is what the waited render plays, from its first
// block, at the offline level and with a host that answers none (Ardour 7
// answers 0 while it exports).
TEST(RenderAfterLoad, a_render_at_once_after_a_state_load_sounds_as_one_that_waited)
{
	const int32_t level_arr[] = { ProcessLevel_OFFLINE, ProcessLevel_UNKNOWN };
	for (int prog = 0; prog < StateChunk::NBR_PROG; ++prog)
	{
		const std::vector<unsigned char> state = load_saved_state(prog);
		ASSERT_FALSE(state.empty()) << prog;
		const LoadRender waited = render_after_load(state, ProcessLevel_OFFLINE, LOAD_WAIT_S);
		const float waited_start = load_peak(waited._left, 0, size_t(0.1 * LOAD_RATE));
		ASSERT_GT(waited_start, 0.001f) << "program " << prog << " is silent even after the wait";
		for (int32_t level : level_arr)
		{
			const LoadRender now = render_after_load(state, level, 0);
			EXPECT_EQ(load_peak(now._left, 0, size_t(0.1 * LOAD_RATE)), waited_start) << "program " << prog << ", level " << level;
			EXPECT_LE(load_diff(now._left, waited._left), 1e-6f) << "program " << prog << ", level " << level;
			EXPECT_LE(load_diff(now._right, waited._right), 1e-6f) << "program " << prog << ", level " << level;
		}
	}
}

// The host answers for its pins as Ardour does (the right output connected,
// no input): the right channel sounds with the left, in every program, and
// the stereo programs differ between them.
TEST(RenderAfterLoad, both_output_channels_sound_in_a_host_that_answers_for_its_pins)
{
	int nbr_stereo = 0;
	for (int prog = 0; prog < StateChunk::NBR_PROG; ++prog)
	{
		const LoadRender r = render_after_load(load_saved_state(prog), ProcessLevel_UNKNOWN, 0);
		const float left = load_peak(r._left, 0, r._left.size());
		const float right = load_peak(r._right, 0, r._right.size());
		// Within 20 dB: a voice panned to one side still sounds in the other.
		EXPECT_GT(right, 0.1f * left) << "program " << prog << ": left " << left << ", right " << right;
		EXPECT_GT(left, 0.1f * right) << "program " << prog << ": left " << left << ", right " << right;
		nbr_stereo += (load_diff(r._left, r._right) > 1e-3f) ? 1 : 0;
	}
	EXPECT_GT(nbr_stereo, 0);
}
