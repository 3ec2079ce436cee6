// The same zone keys give the same audio from run to run: nothing a Varnix
// mode plays may hang on where the plug-in's objects happen to lie in
// memory. Two instances open in one process lie apart, as one instance does
// in two runs.

#include "MidiScore.h"
#include "PluginInstance.h"
#include "Renderer.h"
#include "SoundMeasure.h"
#include "TestPaths.h"
#include "VarnixStatePatch.h"
#include "support/TempEnv.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using render_host::MidiScore;
using render_host::PluginInstance;
using render_host::Renderer;
using render_host::VarnixStatePatch;
using namespace mppi::vst2;

namespace
{

constexpr double RUN_RATE = 44100;
constexpr int RUN_BLOCK = 64;

// wait_s: the host sits idle after opening, the plug-in's loader runs on.
std::unique_ptr<PluginInstance> open_in_mode(int prog, int mode, double wait_s = 0)
{
	auto plugin_ptr = std::make_unique<PluginInstance>();
	std::string err;
	EXPECT_TRUE(plugin_ptr->load(PLX_BUNDLE, err)) << err;
	plugin_ptr->start(RUN_RATE, RUN_BLOCK, 120);
	std::vector<unsigned char> state = plugin_ptr->get_state();
	EXPECT_TRUE(VarnixStatePatch::set_mode(state, mode));
	EXPECT_TRUE(plugin_ptr->restore_state(state));
	plugin_ptr->dispatch(EffOpcode_SET_PROGRAM, 0, prog);
	PluginInstance::wait(wait_s);
	return plugin_ptr;
}

plx_test::Wav render_score(PluginInstance& plugin, std::string const& text, std::string const& out_path)
{
	MidiScore score;
	std::string err;
	EXPECT_EQ(score.parse_text(text, err), MidiScore::Err_OK) << err;
	Renderer::Options opt;
	opt.sample_rate = RUN_RATE;
	opt.max_block = RUN_BLOCK;
	opt.length_s = 2.5;
	opt.out_path = out_path;
	Renderer::Result res;
	EXPECT_EQ(Renderer::render(plugin, score, opt, res, err), 0) << err;
	return plx_test::read_wav(out_path);
}

}  // namespace

// The strongest mutation keys, struck twice, move the LFOs' waveforms to
// their random shapes. Those shapes once took their seeds from their own
// addresses: the same keys played differently in every run and instance,
// by up to a fifth of the peak.
TEST(VarnixRunToRun, two_instances_given_the_same_mutation_keys_play_the_same)
{
	std::ostringstream s;
	s << "note 0 0.06 20 100\nnote 0.08 0.06 20 100\nnote 0.16 0.06 19 100\nnote 0.24 0.06 19 100\n";
	for (int key : { 48, 52, 55, 60, 64, 67, 72, 76 })
	{
		s << "note 0.6 1.5 " << key << " 100\n";
	}
	plx_test::TempDir dir;
	for (int mode : { 5, 6 })
	{
		for (int prog : { 0, 8 })
		{
			// Both open at once: the second cannot take the first's memory.
			std::unique_ptr<PluginInstance> first_ptr = open_in_mode(prog, mode);
			std::unique_ptr<PluginInstance> second_ptr = open_in_mode(prog, mode);
			const plx_test::Wav first = render_score(*first_ptr, s.str(), dir.file("first.wav"));
			const plx_test::Wav second = render_score(*second_ptr, s.str(), dir.file("second.wav"));
			ASSERT_FALSE(first._data.empty()) << "mode " << mode << ", program " << prog;
			EXPECT_TRUE(first._data == second._data) << "mode " << mode << ", program " << prog;
		}
	}
}

// A morph key held from the first block, to a program on other samples than
// the sound's: the morph's level weighs the samples of both, which the
// loader brings in only after the first blocks of a render that starts at
// once. It once found them missing there and let the program play up to
// 4 dB louder than in a render that waited for the loader.
TEST(VarnixRunToRun, a_morph_key_on_the_first_block_plays_as_once_the_samples_are_loaded)
{
	struct MorphCase
	{
		int _prog;
		int _key;
	};
	const MorphCase case_arr[] = { { 0, 16 }, { 8, 17 }, { 6, 17 } };
	plx_test::TempDir dir;
	for (int mode : { 0, 1 })
	{
		for (MorphCase const& c : case_arr)
		{
			std::ostringstream s;
			s << "note 0 1.0 " << c._key << " 100\n";
			for (int key : { 48, 55, 60, 64, 67, 72 })
			{
				s << "note 0.5 1.5 " << key << " 100\n";
			}
			std::unique_ptr<PluginInstance> waited_ptr = open_in_mode(c._prog, mode, 0.6);
			const plx_test::Wav waited = render_score(*waited_ptr, s.str(), dir.file("waited.wav"));
			std::unique_ptr<PluginInstance> at_once_ptr = open_in_mode(c._prog, mode);
			const plx_test::Wav at_once = render_score(*at_once_ptr, s.str(), dir.file("at_once.wav"));
			ASSERT_EQ(waited._data.size(), at_once._data.size()) << "mode " << mode << ", program " << c._prog;
			float diff = 0;
			for (size_t i = 0; i < waited._data.size(); ++i)
			{
				diff = std::max(diff, std::fabs(waited._data[i] - at_once._data[i]));
			}
			EXPECT_LE(diff, 1e-6f) << "mode " << mode << ", program " << c._prog << ", key " << c._key;
		}
	}
}
