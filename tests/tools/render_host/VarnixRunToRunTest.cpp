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

std::unique_ptr<PluginInstance> open_in_mode(int prog, int mode)
{
	auto plugin_ptr = std::make_unique<PluginInstance>();
	std::string err;
	EXPECT_TRUE(plugin_ptr->load(PLX_BUNDLE, err)) << err;
	plugin_ptr->start(RUN_RATE, RUN_BLOCK, 120);
	std::vector<unsigned char> state = plugin_ptr->get_state();
	EXPECT_TRUE(VarnixStatePatch::set_mode(state, mode));
	EXPECT_TRUE(plugin_ptr->restore_state(state));
	plugin_ptr->dispatch(EffOpcode_SET_PROGRAM, 0, prog);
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
