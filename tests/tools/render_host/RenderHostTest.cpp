/*
 * Exercises the render host in two ways: as a separate process, judged by its exit status,
 * captured standard output and WAV file, and in process, by calling the plug-in loader and the
 * renderer directly. The process tests check the status first, then the printed text, then the
 * sound file read back through libsndfile. The in-process tests load a plug-in, and the one that
 * renders also starts it before handing it to the renderer with a score. Tests that need a real
 * instrument look for an installed one and skip themselves when there is none. Each test writes
 * into a temporary folder of its own.
 */
#include "MidiScore.h"
#include "PluginInstance.h"
#include "Renderer.h"
#include "RunRenderHost.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Instruments that the Debian package dpf-plugins-vst ships.
const char* const debian_instrument_arr[] = { "/usr/lib/vst/Kars-vst.so", "/usr/lib/vst/Nekobi-vst.so" };

// Takes the first path in the order of the array that exists, so one installed instrument is
// enough. An empty string means none was found, which the skip macro tests for.
std::string find_debian_instrument()
{
	for (const char* path : debian_instrument_arr)
	{
		struct stat st;
		if (::stat(path, &st) == 0)
		{
			return path;
		}
	}
	return std::string();
}

using plx_test::run_render_host;

// A file that cannot be opened reads as an empty string, so a search for expected text then fails
// in the calling test instead of here.
std::string read_host_text(std::string const& path)
{
	std::ifstream f(path);
	std::stringstream ss;
	ss << f.rdbuf();
	return ss.str();
}

// Peak of a WAV file, -1 when it cannot be read.
double wav_peak(std::string const& path, int& nbr_chn, sf_count_t& nbr_frames)
{
	// On failure the two output arguments keep the caller's values. The -1 fails both kinds of
	// check made below: a peak above 0.01 and a peak of exactly 0.
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return -1;
	}
	nbr_chn = info.channels;
	nbr_frames = info.frames;
	std::vector<float> buf(size_t(info.frames) * size_t(info.channels));
	sf_readf_float(f, buf.data(), info.frames);
	sf_close(f);
	double peak = 0;
	for (float v : buf)
	{
		peak = std::max(peak, double(std::fabs(v)));
	}
	return peak;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: it has to
// expand inside the test body to end the test. It also declares the path variable there for the
// lines that follow.
#define SKIP_WITHOUT_DEBIAN_INSTRUMENT(path) \
	const std::string path = find_debian_instrument(); \
	if (path.empty()) \
	{ \
		GTEST_SKIP() << "dpf-plugins-vst is not installed (scripts/setup.sh installs it)"; \
	}

TEST(RenderHost, plays_a_chord_on_the_debian_instrument_into_a_wav)
{
	SKIP_WITHOUT_DEBIAN_INSTRUMENT(plugin_path);
	plx_test::TempDir dir;
	const std::string wav = dir.file("chord.wav");
	const std::string out = dir.file("stdout.txt");
	// A status of 0 is asserted, not just expected, since the printed text and the WAV mean
	// nothing after a failed run.
	ASSERT_EQ(run_render_host({ plugin_path, "--chord", "60,64,67", "--seconds", "1.5", "--rate", "48000",
	                            "--block", "256", "--vary-blocks", "--out", wav, "--bench" }, out), 0);
	const std::string printed = read_host_text(out);
	EXPECT_NE(printed.find("synth:       yes"), std::string::npos) << printed;
	EXPECT_NE(printed.find("category:    2"), std::string::npos) << printed;
	EXPECT_NE(printed.find("real time:"), std::string::npos) << printed;
	EXPECT_NE(printed.find("parameters:"), std::string::npos) << printed;

	int nbr_chn = 0;
	sf_count_t nbr_frames = 0;
	const double peak = wav_peak(wav, nbr_chn, nbr_frames);
	EXPECT_GT(peak, 0.01);
	EXPECT_GE(nbr_chn, 1);
	// 1.5 s at 48000 Hz is 72000 frames: the varying block sizes must still add up to the exact
	// length.
	EXPECT_EQ(nbr_frames, 72000);
}

// Pins the exit status for each kind of bad input. The plug-in path does not exist in most of
// these runs, yet a bad option gives 1 and a bad score gives 3 rather than the 2 of a failed load.
// Options and score must therefore be checked before the plug-in is loaded.
TEST(RenderHost, reports_bad_input_clearly)
{
	plx_test::TempDir dir;
	const std::string out = dir.file("stdout.txt");
	const std::string bad_score = dir.file("bad.txt");
	// The last number is the key, and 999 lies outside the MIDI range of 0 to 127.
	std::ofstream(bad_score) << "note 0 1 999\n";
	EXPECT_EQ(run_render_host({ "/nonexistent/plugin.so" }, out), 2);
	EXPECT_EQ(run_render_host({ "/nonexistent/plugin.so", "--block", "0" }, out), 1);
	EXPECT_EQ(run_render_host({ "/nonexistent/plugin.so", "--score", bad_score }, out), 3);
	EXPECT_EQ(run_render_host({ "/nonexistent/plugin.so", "--score", dir.file("missing.mid") }, out), 3);
	// A number too high, a negative one, a fraction and a word: each must be refused as a bad
	// argument, with status 1.
	for (const char* mode : { "7", "-1", "2.5", "x" })
	{
		EXPECT_EQ(run_render_host({ "/nonexistent/plugin.so", "--varnix-mode", mode }, out), 1) << mode;
	}
	// A plug-in whose state carries no Varnix settings has no mode to set.
	EXPECT_EQ(run_render_host({ PLX_TEST_PLUGIN, "--varnix-mode", "5" }, out), 5);
}

// The adapter as a host sees it, loaded from a shared object.
TEST(RenderHost, loads_a_plugin_built_from_the_adapter)
{
	plx_test::TempDir dir;
	const std::string out = dir.file("stdout.txt");
	ASSERT_EQ(run_render_host({ PLX_TEST_PLUGIN, "--info" }, out), 0);
	const std::string printed = read_host_text(out);
	for (const char* line : { "name:        Plexivo", "vendor:      Brantel", "product:     Brantel Plexivo 1.30",
	                          "version:     0x130", "unique id:   BPLX", "category:    2", "synth:       yes",
	                          "inputs:      0", "outputs:     2", "parameters:  2", "Cutoff", "20.000", "programs:    2" })
	{
		EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
	}
	const std::string wav = dir.file("silence.wav");
	ASSERT_EQ(run_render_host({ PLX_TEST_PLUGIN, "--seconds", "0.5", "--vary-blocks", "--out", wav }, out), 0);
	int nbr_chn = 0;
	sf_count_t nbr_frames = 0;
	// Without notes the output must be exactly zero; an unreadable file would give -1 and fail
	// here too.
	EXPECT_EQ(wav_peak(wav, nbr_chn, nbr_frames), 0.0);
	EXPECT_EQ(nbr_chn, 2);
	// No rate is passed, so 22050 frames for 0.5 s also pins the default rate of 44100 Hz.
	EXPECT_EQ(nbr_frames, 22050);
	// No chunk stamped with the time of writing: the same render twice gives
	// the same file.
	EXPECT_EQ(read_host_text(wav).find("PEAK"), std::string::npos);
}

// In process: the same plug-in through the loader and the renderer, with a
// score read from text and blocks of varying size.
TEST(RenderHost, loader_and_renderer_in_process)
{
	SKIP_WITHOUT_DEBIAN_INSTRUMENT(plugin_path);
	plx_test::TempDir dir;
	render_host::PluginInstance plugin;
	std::string err;
	ASSERT_TRUE(plugin.load(plugin_path, err)) << err;
	// The block size given here equals opt.max_block below, so the renderer does not ask for more
	// frames per call than the plug-in was started with.
	plugin.start(44100, 128, 100);
	EXPECT_TRUE(plugin.is_synth());
	EXPECT_EQ(plugin.dispatch(mppi::vst2::EffOpcode_GET_PLUG_CATEGORY), mppi::vst2::PlugCategory_SYNTH);
	EXPECT_FALSE(plugin.get_text(mppi::vst2::EffOpcode_GET_EFFECT_NAME).empty());
	EXPECT_EQ(plugin.list_params().size(), size_t(plugin.effect()->numParams));

	render_host::MidiScore score;
	// The notes overlap from 0.25 to 0.5 s, and the first leaves out the velocity, so the optional
	// field is covered as well.
	ASSERT_EQ(score.parse_text("note 0 0.5 48\nnote 0.25 0.5 55 80\n", err), 0) << err;
	render_host::Renderer::Options opt;
	opt.max_block = 128;
	opt.vary_blocks = true;
	opt.length_s = 1.0;
	opt.out_path = dir.file("notes.wav");
	render_host::Renderer::Result result;
	ASSERT_EQ(render_host::Renderer::render(plugin, score, opt, result, err), 0) << err;
	EXPECT_EQ(result.nbr_frames, 44100);
	EXPECT_GT(result.peak, 0.01);
	EXPECT_GT(result.rms, 0.0);
}

// <name>.vst/Contents/x86_64-linux/<name>.so, given by its folder.
TEST(RenderHost, loads_a_bundle_by_its_folder)
{
	SKIP_WITHOUT_DEBIAN_INSTRUMENT(plugin_path);
	plx_test::TempDir dir;
	const std::string bundle = dir.file("Inst.vst");
	// mkdir makes one level at a time, so the parents come first. The link bears the bundle's
	// name, Inst, because the loader is given only the folder.
	ASSERT_EQ(::mkdir(bundle.c_str(), 0755), 0);
	ASSERT_EQ(::mkdir((bundle + "/Contents").c_str(), 0755), 0);
	ASSERT_EQ(::mkdir((bundle + "/Contents/x86_64-linux").c_str(), 0755), 0);
	ASSERT_EQ(::symlink(plugin_path.c_str(), (bundle + "/Contents/x86_64-linux/Inst.so").c_str()), 0);
	render_host::PluginInstance plugin;
	std::string err;
	// The trailing slash is deliberate input: the folder must be accepted with it.
	ASSERT_TRUE(plugin.load(bundle + "/", err)) << err;
	EXPECT_TRUE(plugin.is_synth());
}

// Two failures with messages of their own: a file that exists but is no shared object, and a
// bundle folder that does not exist. The second uses a fresh instance, so it does not depend on
// what the failed load left behind.
TEST(RenderHost, files_that_are_no_plugin_are_refused)
{
	plx_test::TempDir dir;
	const std::string fake = dir.file("fake.so");
	std::ofstream(fake) << "not a shared object";
	render_host::PluginInstance plugin;
	std::string err;
	EXPECT_FALSE(plugin.load(fake, err));
	EXPECT_NE(err.find("cannot load"), std::string::npos) << err;
	render_host::PluginInstance none;
	EXPECT_FALSE(none.load(dir.file("Missing.vst"), err));
	EXPECT_NE(err.find("no shared object"), std::string::npos) << err;
}

}  // namespace
