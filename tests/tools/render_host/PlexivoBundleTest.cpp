// The built plug-in bundle, end to end through the render host.

#include "BundleRun.h"
#include "SoundMeasure.h"
#include "synth/presets/StateChunk.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/EnvVar.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <sndfile.h>


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Long enough for the plug-in's background part to bring the samples in.
const char* const PREROLL_S = "1";
constexpr int SAMPLE_RATE = 44100;
// Windows of the level comparison: 50 ms.
constexpr long WINDOW = SAMPLE_RATE / 20;
constexpr double FLOOR_DB = -90;

int render(std::vector<std::string> const& args, std::string const& stdout_path)
{
	return plx_test::render_bundle(PLX_BUNDLE, args, stdout_path);
}

using plx_test::DisplayOverride;
using plx_test::read_file;
using plx_test::region_changes;
using plx_test::varn_master_vol;

// Interleaved frames of a WAV file; empty when it cannot be read.
std::vector<float> read_wav(std::string const& path, int& nbr_chn)
{
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return {};
	}
	nbr_chn = info.channels;
	std::vector<float> buf(size_t(info.frames) * size_t(info.channels));
	sf_readf_float(f, buf.data(), info.frames);
	sf_close(f);
	return buf;
}

double peak(std::vector<float> const& v, size_t beg, size_t end)
{
	double p = 0;
	for (size_t i = beg; i < std::min(end, v.size()); ++i)
	{
		p = std::max(p, double(std::fabs(v[i])));
	}
	return p;
}

// RMS level of each window, all channels together, in dB.
std::vector<double> window_levels(std::vector<float> const& v, int nbr_chn)
{
	std::vector<double> levels;
	if (nbr_chn <= 0)
	{
		return levels;
	}
	const size_t w = size_t(WINDOW) * size_t(nbr_chn);
	for (size_t beg = 0; beg + w <= v.size(); beg += w)
	{
		double sum = 0;
		for (size_t i = beg; i < beg + w; ++i)
		{
			sum += double(v[i]) * double(v[i]);
		}
		const double rms = std::sqrt(sum / double(w));
		levels.push_back(std::max(FLOOR_DB, 20 * std::log10(std::max(rms, 1e-20))));
	}
	return levels;
}

std::vector<double> levels_of(std::string const& wav)
{
	int nbr_chn = 0;
	const std::vector<float> v = read_wav(wav, nbr_chn);
	return window_levels(v, nbr_chn);
}

// Levels that differ by more than tol_db where either is audible.
std::string compare_levels(std::vector<double> const& a, std::vector<double> const& b, double tol_db)
{
	if (a.size() != b.size())
	{
		return "window counts differ: " + std::to_string(a.size()) + " and " + std::to_string(b.size());
	}
	std::string diff;
	for (size_t i = 0; i < a.size(); ++i)
	{
		const bool audible = a[i] > -60 || b[i] > -60;
		if (audible && std::fabs(a[i] - b[i]) > tol_db)
		{
			diff += "window " + std::to_string(i) + ": " + std::to_string(a[i]) + " dB against " + std::to_string(b[i]) + " dB\n";
		}
	}
	return diff;
}

std::string write_score(plx_test::TempDir const& dir, std::string const& text)
{
	const std::string path = dir.file("score.txt");
	std::ofstream(path) << text;
	return path;
}

// Notes on the beat, a chord, then silence.
const char* const FIXED_SCORE =
	"note 0.50 0.40 60 100\n"
	"note 1.00 0.40 64 90\n"
	"note 1.50 0.40 67 110\n"
	"note 2.00 1.00 48 100\n"
	"note 2.00 1.00 60 80\n"
	"note 2.00 1.00 64 80\n";

// Where the editor puts its tempo controls (window coordinates): the
// spin's handle, between its two arrows, and the box that shows the tempo.
constexpr int TEMPO_HANDLE_X = 87;
constexpr int TEMPO_HANDLE_Y = 479;
constexpr int TEMPO_BOX_X = 42;
constexpr int TEMPO_BOX_Y = 469;
constexpr int TEMPO_BOX_W = 35;
constexpr int TEMPO_BOX_H = 15;

int tempo_box_changes(std::string const& a_path, std::string const& b_path)
{
	return region_changes(a_path, b_path, TEMPO_BOX_X, TEMPO_BOX_Y, TEMPO_BOX_W, TEMPO_BOX_H);
}

// The master volume knob (window coordinates): its centre, and the box of
// its picture around it.
constexpr int MASTER_VOL_X = 55;
constexpr int MASTER_VOL_Y = 400;
constexpr int MASTER_VOL_BOX_X = MASTER_VOL_X - 14;
constexpr int MASTER_VOL_BOX_Y = MASTER_VOL_Y - 15;
constexpr int MASTER_VOL_BOX_W = 29;
constexpr int MASTER_VOL_BOX_H = 32;

}  // namespace

// The editor in a window of the render host on a private X server. The host
// gives no tempo, so the tempo spin is there. The plug-in hides
// its parameters from the host, which therefore sees the drag in the state
// it saves, not as automation.
TEST(PlexivoBundle, the_editor_opens_in_the_hosts_window_and_a_drag_on_the_tempo_spin_changes_the_tempo)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	std::string const display_save = (std::getenv("DISPLAY") != nullptr) ? std::getenv("DISPLAY") : "";
	setenv("DISPLAY", server.get_name().c_str(), 1);
	plx_test::TempDir dir;
	std::string const idle = dir.file("idle.txt");
	std::ofstream(idle) << "wait 100\nsnapshot " << dir.file("idle.png") << "\n";
	std::string const drag = dir.file("drag.txt");
	std::ofstream(drag) << "snapshot " << dir.file("before.png") << "\n"
		<< "drag " << TEMPO_HANDLE_X << " " << TEMPO_HANDLE_Y << " " << TEMPO_HANDLE_X << " " << TEMPO_HANDLE_Y - 8 << " 8\n"
		<< "wait 100\n"
		<< "snapshot " << dir.file("after.png") << "\n";
	int const idle_ret = render({ "--no-tempo", "--editor", idle, "--save-state", dir.file("idle.bin") }, dir.file("idle_out.txt"));
	int const drag_ret = render({ "--no-tempo", "--editor", drag, "--save-state", dir.file("drag.bin") }, dir.file("drag_out.txt"));
	if (display_save.empty())
	{
		unsetenv("DISPLAY");
	}
	else
	{
		setenv("DISPLAY", display_save.c_str(), 1);
	}
	ASSERT_EQ(idle_ret, 0);
	ASSERT_EQ(drag_ret, 0);

	std::vector<unsigned char> const idle_state = read_file(dir.file("idle.bin"));
	std::vector<unsigned char> const drag_state = read_file(dir.file("drag.bin"));
	ASSERT_FALSE(idle_state.empty());
	EXPECT_NE(idle_state, drag_state) << "the drag reached no parameter";
	std::ifstream out(dir.file("drag_out.txt"));
	std::string line;
	while (std::getline(out, line))
	{
		EXPECT_NE(line.rfind("automate:", 0), 0u) << line;
	}
	// The box shows the new tempo; left alone, it shows the same as before.
	EXPECT_EQ(tempo_box_changes(dir.file("idle.png"), dir.file("before.png")), 0);
	EXPECT_GT(tempo_box_changes(dir.file("before.png"), dir.file("after.png")), 0);
}

TEST(PlexivoBundle, a_chord_on_the_first_program_sounds_unclipped_then_falls_silent)
{
	plx_test::TempDir dir;
	const std::string wav = dir.file("chord.wav");
	ASSERT_EQ(render({ "--program", "0", "--preroll", PREROLL_S, "--chord", "60,64,67", "--seconds", "7", "--out", wav }, dir.file("out.txt")), 0);
	int nbr_chn = 0;
	const std::vector<float> v = read_wav(wav, nbr_chn);
	ASSERT_EQ(nbr_chn, 2);
	ASSERT_EQ(v.size(), size_t(7 * SAMPLE_RATE * 2));
	const double p = peak(v, 0, v.size());
	EXPECT_GT(p, 0.05);
	EXPECT_LT(p, 0.99);
	// The notes end at 1 s; the last second is silent.
	EXPECT_LT(peak(v, size_t(6 * SAMPLE_RATE * 2), v.size()), 1e-3);
}

TEST(PlexivoBundle, every_factory_program_sounds)
{
	plx_test::TempDir dir;
	for (int prog = 0; prog < StateChunk::NBR_PROG; ++prog)
	{
		const std::string wav = dir.file("p" + std::to_string(prog) + ".wav");
		ASSERT_EQ(render({ "--program", std::to_string(prog), "--preroll", PREROLL_S, "--chord", "48,60,67", "--seconds", "1.5", "--out", wav }, dir.file("out.txt")), 0) << prog;
		int nbr_chn = 0;
		const std::vector<float> v = read_wav(wav, nbr_chn);
		const double p = peak(v, 0, v.size());
		EXPECT_GT(p, 0.01) << "program " << prog;
		EXPECT_LT(p, 0.99) << "program " << prog;
	}
}

// PLX_UPDATE_GOLDEN=1 writes the reference instead of comparing.
TEST(PlexivoBundle, windowed_levels_of_a_fixed_score_match_the_reference)
{
	plx_test::TempDir dir;
	const std::string wav = dir.file("golden.wav");
	// The program without samples: what the background loader brings in
	// before the first note is not fixed to the sample.
	ASSERT_EQ(render({ "--program", "11", "--preroll", PREROLL_S, "--score", write_score(dir, FIXED_SCORE), "--seconds", "4", "--out", wav }, dir.file("out.txt")), 0);
	const std::vector<double> levels = levels_of(wav);
	ASSERT_FALSE(levels.empty());
	const std::string golden = std::string(PLX_PLEXIVO_GOLDEN_DIR) + "/plexivo_levels.txt";
	if (std::getenv("PLX_UPDATE_GOLDEN") != nullptr)
	{
		std::ofstream out(golden);
		out << "# RMS level in dB of each 50 ms window: program 11, the fixed score of PlexivoBundleTest\n";
		for (double l : levels)
		{
			out << l << "\n";
		}
		GTEST_SKIP() << "reference written to " << golden;
	}
	std::ifstream in(golden);
	ASSERT_TRUE(in) << golden;
	std::vector<double> ref;
	std::string line;
	while (std::getline(in, line))
	{
		if (! line.empty() && line[0] != '#')
		{
			ref.push_back(std::stod(line));
		}
	}
	EXPECT_EQ(compare_levels(levels, ref, 1.0), "");
}

// A program that plays samples: the fresh instance must load them again from
// what the state names.
TEST(PlexivoBundle, the_state_of_a_program_with_samples_brings_its_samples_back)
{
	// The samples load on the plug-in's timer during the preroll: room for a
	// busy machine, so both renders start with every sample in place.
	const char* const SAMPLE_PREROLL_S = "4";
	plx_test::TempDir dir;
	const std::string score = write_score(dir, FIXED_SCORE);
	const std::string state = dir.file("state.bin");
	ASSERT_EQ(render({ "--program", "3", "--preroll", SAMPLE_PREROLL_S, "--score", score, "--seconds", "3", "--out", dir.file("a.wav"), "--save-state", state }, dir.file("out.txt")), 0);
	ASSERT_EQ(render({ "--load-state", state, "--preroll", SAMPLE_PREROLL_S, "--score", score, "--seconds", "3", "--out", dir.file("b.wav") }, dir.file("out.txt")), 0);
	const std::vector<double> a = levels_of(dir.file("a.wav"));
	const std::vector<double> b = levels_of(dir.file("b.wav"));
	ASSERT_FALSE(a.empty());
	EXPECT_GT(*std::max_element(a.begin(), a.end()), -40.0);
	EXPECT_EQ(compare_levels(a, b, 0.1), "");
}

TEST(PlexivoBundle, the_state_of_a_played_instance_reproduces_its_render)
{
	plx_test::TempDir dir;
	const std::string score = write_score(dir, FIXED_SCORE);
	const std::string state = dir.file("state.bin");
	ASSERT_EQ(render({ "--program", "11", "--preroll", PREROLL_S, "--score", score, "--seconds", "4", "--out", dir.file("a.wav"), "--save-state", state }, dir.file("out.txt")), 0);
	ASSERT_EQ(render({ "--load-state", state, "--preroll", PREROLL_S, "--score", score, "--seconds", "4", "--out", dir.file("b.wav") }, dir.file("out.txt")), 0);
	const std::vector<double> a = levels_of(dir.file("a.wav"));
	const std::vector<double> b = levels_of(dir.file("b.wav"));
	ASSERT_FALSE(a.empty());
	EXPECT_GT(*std::max_element(a.begin(), a.end()), -40.0);
	EXPECT_EQ(compare_levels(a, b, 0.1), "");

	// A damaged state is refused and the render host says so.
	std::ofstream(dir.file("bad.bin")) << "PIID not a state";
	EXPECT_NE(render({ "--load-state", dir.file("bad.bin"), "--score", score, "--out", dir.file("c.wav") }, dir.file("out.txt")), 0);
}

// Largest difference between two renders of the same length; infinite when
// their lengths differ.
double max_diff(plx_test::Wav const& a, plx_test::Wav const& b)
{
	if (a._data.size() != b._data.size())
	{
		return HUGE_VAL;
	}
	double d = 0;
	for (size_t i = 0; i < a._data.size(); ++i)
	{
		d = std::max(d, double(std::fabs(a._data[i] - b._data[i])));
	}
	return d;
}

// A song saved with its Varnix keys in a mode, reopened and played from its
// first sample: a zone key there acts in the saved mode, as it does after
// the host has run a while. It went to the algorithm the plug-in starts
// with, whatever the state held. The organ has no free-running LFO: the
// renders agree but for the engine's anti-denormal offsets, which sit where
// the silence before put the engine's grid; the modes sound apart.
TEST(PlexivoBundle, a_zone_key_on_the_first_sample_acts_in_the_varnix_mode_of_the_state)
{
	plx_test::TempDir dir;
	// Zone key 4 (MIDI note 16) held while the morph runs, then a note.
	const std::string score = write_score(dir, "note 0 1.2 16 100\nnote 0.9 1.4 60 100\n");
	std::vector<plx_test::Wav> first_list;
	for (const char* mode : { "0", "5", "6" })
	{
		const std::vector<std::string> args { "--varnix-mode", mode, "--program", "6", "--score", score, "--seconds", "2.5" };
		std::vector<std::string> first = args;
		first.insert(first.end(), { "--out", dir.file("first.wav") });
		std::vector<std::string> later = args;
		// 2560 samples, 40 of the engine's cells: the notes fall where they
		// fall in the grid of the first render.
		later.insert(later.end(), { "--preroll", "0.05805", "--out", dir.file("later.wav") });
		ASSERT_EQ(render(first, dir.file("out.txt")), 0) << mode;
		ASSERT_EQ(render(later, dir.file("out.txt")), 0) << mode;
		first_list.push_back(plx_test::read_wav(dir.file("first.wav")));
		const plx_test::Wav w = plx_test::read_wav(dir.file("later.wav"));
		ASSERT_GT(w._data.size(), 0u) << mode;
		EXPECT_LT(max_diff(first_list.back(), w), 1e-6) << "mode " << mode;
	}
	EXPECT_GT(max_diff(first_list[0], first_list[1]), 0.01);
	EXPECT_GT(max_diff(first_list[0], first_list[2]), 0.01);
	EXPECT_GT(max_diff(first_list[1], first_list[2]), 0.01);
}

// A host without a transport never gives a tempo: a fresh instance's zone
// keys still act in the mode its settings show (Morphing: the sound stays
// where the key took it), not in the one the plug-in's Varnix part starts
// with (which morphed back on the release).
TEST(PlexivoBundle, without_a_host_tempo_the_zone_keys_act_in_the_mode_shown)
{
	plx_test::TempDir dir;
	const std::string score = write_score(dir, "note 0.2 0.6 16 127\nnote 1.2 1 60 100\n");
	const std::vector<std::string> args { "--no-tempo", "--program", "6", "--score", score, "--seconds", "2.5" };
	std::vector<std::string> fresh = args;
	fresh.insert(fresh.end(), { "--out", dir.file("fresh.wav") });
	std::vector<std::string> saved = args;
	saved.insert(saved.end(), { "--varnix-mode", "0", "--out", dir.file("saved.wav") });
	ASSERT_EQ(render(fresh, dir.file("out.txt")), 0);
	ASSERT_EQ(render(saved, dir.file("out.txt")), 0);
	const plx_test::Wav a = plx_test::read_wav(dir.file("fresh.wav"));
	const plx_test::Wav b = plx_test::read_wav(dir.file("saved.wav"));
	ASSERT_GT(a._data.size(), 0u);
	EXPECT_LT(max_diff(a, b), 1e-6);
}

// The master volume is a hidden parameter: the host sees a drag on its knob
// only in the state it saves, and a fresh instance given that state shows
// the knob where the drag left it.
// The browser's notes side in the X11 window while audio runs, as in a
// host: the playing program's sample names and author show; a double click
// on another program of the factory bank loads it and shows its names and
// author.
TEST(PlexivoBundle, the_notes_side_shows_the_sample_names_and_author_of_the_program_loaded)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	plx_test::TempDir dir;
	std::string const shared = dir.file("shared");
	std::filesystem::create_directories(shared + "/Brantel/Plexivo");
	std::filesystem::copy_file(std::string(PLX_BUNDLE) + "/Contents/Resources/banks/Plexivo Factory.jxv",
	                           shared + "/Brantel/Plexivo/Plexivo Factory.jxv");
	// The browser's tree (window coordinates): the bank's fold marker on
	// line 1, program 6 ("Parlour Organ", other samples) on line 8.
	std::string const script = dir.file("notes.txt");
	std::ofstream(script) << "wait 1500\nsnapshot " << dir.file("a.png") << "\n"
		<< "move 189 205\nclick\nwait 300\n"
		<< "move 240 303\nclick\nclick\nwait 1500\n"
		<< "snapshot " << dir.file("b.png") << "\n";
	int ret = -1;
	{
		DisplayOverride display(server.get_name());
		plx_test::EnvVar root("BRANTEL_SHARED_ROOT", shared.c_str());
		ret = render({ "--editor", script }, dir.file("out.txt"));
	}
	ASSERT_EQ(ret, 0);
	// The two sample-name boxes and the author box of the notes side.
	struct Zone { int x, y, w, h; };
	Zone const sample_0 { 648, 299, 266, 12 };
	Zone const sample_1 { 648, 321, 266, 12 };
	Zone const author { 569, 463, 120, 12 };
	for (Zone const& z : { sample_0, sample_1 })
	{
		EXPECT_GT(plx_test::ink_pixels(dir.file("a.png"), z.x, z.y, z.w, z.h), 20) << "a sample name at " << z.y;
		EXPECT_GT(region_changes(dir.file("a.png"), dir.file("b.png"), z.x, z.y, z.w, z.h), 20);
	}
	// The playing program's author from the first frame on, and the loaded
	// one's after the load.
	EXPECT_GT(plx_test::ink_pixels(dir.file("a.png"), author.x, author.y, author.w, author.h), 10);
	EXPECT_GT(plx_test::ink_pixels(dir.file("b.png"), author.x, author.y, author.w, author.h), 10);
}

TEST(PlexivoBundle, a_drag_on_the_master_volume_knob_is_saved_in_the_state_and_shown_by_a_fresh_instance)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	plx_test::TempDir dir;
	std::string const idle = dir.file("idle.txt");
	std::ofstream(idle) << "wait 100\nsnapshot " << dir.file("idle.png") << "\n";
	std::string const drag = dir.file("drag.txt");
	std::ofstream(drag) << "drag " << MASTER_VOL_X << " " << MASTER_VOL_Y << " " << MASTER_VOL_X << " "
		<< MASTER_VOL_Y - 10 << " 5\n"
		<< "wait 100\n"
		<< "snapshot " << dir.file("after.png") << "\n";
	std::string const shown = dir.file("shown.txt");
	std::ofstream(shown) << "wait 100\nsnapshot " << dir.file("loaded.png") << "\n";
	int idle_ret = -1;
	int drag_ret = -1;
	int load_ret = -1;
	{
		DisplayOverride const display(server.get_name());
		idle_ret = render({ "--editor", idle, "--save-state", dir.file("idle.bin") }, dir.file("idle_out.txt"));
		drag_ret = render({ "--editor", drag, "--save-state", dir.file("drag.bin") }, dir.file("drag_out.txt"));
		load_ret = render({ "--load-state", dir.file("drag.bin"), "--editor", shown }, dir.file("load_out.txt"));
	}
	ASSERT_EQ(idle_ret, 0);
	ASSERT_EQ(drag_ret, 0);
	ASSERT_EQ(load_ret, 0);

	float const idle_vol = varn_master_vol(read_file(dir.file("idle.bin")));
	float const drag_vol = varn_master_vol(read_file(dir.file("drag.bin")));
	ASSERT_FALSE(std::isnan(idle_vol));
	ASSERT_FALSE(std::isnan(drag_vol));
	// Upwards turns the volume up, within its range.
	EXPECT_GT(drag_vol, idle_vol);
	EXPECT_LT(drag_vol, 10.0f);

	auto knob_changes = [&dir] (char const* a, char const* b) {
		return region_changes(dir.file(a), dir.file(b), MASTER_VOL_BOX_X, MASTER_VOL_BOX_Y, MASTER_VOL_BOX_W,
		                      MASTER_VOL_BOX_H);
	};
	EXPECT_GT(knob_changes("idle.png", "after.png"), 0) << "the knob did not turn";
	EXPECT_EQ(knob_changes("after.png", "loaded.png"), 0) << "the fresh instance shows another volume";
}

// Hosts take a changed chunk for a changed song: a state loaded and saved
// again keeps every byte, also settings whose plain value a float cannot
// carry through the normalized form (master volume 0.5, morph time 2).
TEST(PlexivoBundle, a_state_loaded_and_saved_again_keeps_its_bytes)
{
	plx_test::TempDir dir;
	ASSERT_EQ(render({ "--program", "3", "--seconds", "0", "--out", dir.file("a.wav"), "--save-state", dir.file("s0.bin") }, dir.file("out.txt")), 0);
	std::vector<unsigned char> state = read_file(dir.file("s0.bin"));
	static unsigned char const id[4] = { 'V', 'a', 'r', 'n' };
	auto const it = std::search(state.begin(), state.end(), std::begin(id), std::end(id));
	ASSERT_NE(it, state.end());
	const size_t varn = size_t(it - state.begin()) + 8;
	ASSERT_LE(varn + 20, state.size());
	auto put_f32 = [&state] (size_t pos, float val) {
		uint32_t bits = 0;
		std::memcpy(&bits, &val, sizeof(bits));
		for (int i = 0; i < 4; ++i)
		{
			state[pos + size_t(i)] = (unsigned char)(bits >> (24 - 8 * i));
		}
	};
	put_f32(varn + 12, 2.0f);
	put_f32(varn + 16, 0.5f);
	{
		std::ofstream out(dir.file("s1.bin"), std::ios::binary);
		out.write(reinterpret_cast<const char*>(state.data()), std::streamsize(state.size()));
	}
	ASSERT_EQ(render({ "--load-state", dir.file("s1.bin"), "--seconds", "0", "--out", dir.file("b.wav"), "--save-state", dir.file("s2.bin") }, dir.file("out.txt")), 0);
	const std::vector<unsigned char> again = read_file(dir.file("s2.bin"));
	EXPECT_FLOAT_EQ(varn_master_vol(again), 0.5f);
	EXPECT_TRUE(again == state) << "the state changed when saved again";
}

// The fields of the plug-in's log lines that carry a level: level, message,
// source (tab-separated, after the ordinal, thread, time and prefix).
struct LoggedLine
{
	std::string level;
	std::string msg;
	std::string src;
};

// The plug-in's log file in a home folder of a render; empty when none.
std::string find_plugin_log(std::string const& home)
{
	std::error_code err;
	for (auto const& e : std::filesystem::directory_iterator(home + "/XDG_STATE_HOME", err))
	{
		const std::string name = e.path().filename().string();
		if (name.size() > 12 && name.compare(name.size() - 12, 12, " VST.log.txt") == 0)
		{
			return e.path().string();
		}
	}
	return std::string();
}

std::vector<LoggedLine> read_plugin_log(std::string const& home)
{
	std::vector<LoggedLine> lines;
	std::ifstream in(find_plugin_log(home));
	for (std::string line; std::getline(in, line); )
	{
		std::vector<std::string> f;
		std::stringstream ss(line);
		for (std::string field; std::getline(ss, field, '\t'); )
		{
			f.push_back(field);
		}
		if (f.size() > 6)
		{
			lines.push_back(LoggedLine { f [4], f [5], f [6] });
		}
	}
	return lines;
}

// A musician's first start shows a clean log: settings that do not exist
// yet are no error.
TEST(PlexivoBundle, a_first_start_on_a_fresh_home_logs_no_error_or_warning)
{
	for (char const* bundle : { PLX_BUNDLE, PLX_BUNDLE2 })
	{
		plx_test::TempDir home;
		ASSERT_EQ(plx_test::render_bundle_at_home(home.path(), bundle, { "--program", "3", "--preroll", PREROLL_S, "--seconds", "0.5",
		                                          "--out", home.file("a.wav") }, home.file("out.txt")), 0);
		ASSERT_FALSE(find_plugin_log(home.path()).empty()) << bundle;
		for (auto const& l : read_plugin_log(home.path()))
		{
			EXPECT_NE("ERROR", l.level) << bundle << ": " << l.msg;
			EXPECT_NE("WARNING", l.level) << bundle << ": " << l.msg;
			EXPECT_NE("PANIC", l.level) << bundle << ": " << l.msg;
		}
	}
}

// A song whose saved state the plug-in refuses still opens; the log says
// which state and why, once, and names its source within the tree.
TEST(PlexivoBundle, a_refused_state_writes_one_warning_naming_it_and_why)
{
	plx_test::TempDir dir;
	ASSERT_EQ(render({ "--seconds", "0", "--out", dir.file("a.wav"), "--save-state", dir.file("s.bin") }, dir.file("out.txt")), 0);
	const std::vector<unsigned char> state = read_file(dir.file("s.bin"));
	ASSERT_GT(state.size(), 1000u);
	std::vector<unsigned char> other = state;
	other [8] = 'X';   // the plug-in identifier
	struct Case
	{
		char const* what;
		std::vector<unsigned char> bytes;
		char const* why;
	};
	const Case cases[] = {
		{ "cut in half", std::vector<unsigned char>(state.begin(), state.begin() + long(state.size() / 2)), "a chunk is cut short or missing" },
		{ "another plug-in's", other, "it is no state of this plug-in" },
	};
	for (auto const& c : cases)
	{
		plx_test::TempDir home;
		{
			std::ofstream out(home.file("bad.bin"), std::ios::binary);
			out.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
		}
		// The render host gives up on a refused state (status 5), as a host
		// tells its user; the plug-in's log says why.
		ASSERT_EQ(plx_test::render_bundle_at_home(home.path(), PLX_BUNDLE, { "--load-state", home.file("bad.bin"), "--seconds", "0",
		                                          "--out", home.file("a.wav") }, home.file("out.txt")), 5) << c.what;
		std::vector<LoggedLine> warnings;
		for (auto const& l : read_plugin_log(home.path()))
		{
			EXPECT_NE("ERROR", l.level) << c.what << ": " << l.msg;
			if (l.level == "WARNING")
			{
				warnings.push_back(l);
			}
		}
		ASSERT_EQ(1u, warnings.size()) << c.what;
		EXPECT_EQ("JXVarnixDsp::read_from_memory the host's state of " + std::to_string(c.bytes.size()) + " bytes is refused: "
			+ c.why, warnings [0].msg.substr(0, warnings [0].msg.find(" (code "))) << c.what;
		EXPECT_EQ(0u, warnings [0].src.find("src/app/synth/engine/JXVarnixDspState.cpp, ")) << warnings [0].src;
	}
}

// The sample reader reports on standard error only what went wrong.
TEST(PlexivoBundle, a_program_whose_samples_load_well_prints_nothing_on_standard_error)
{
	plx_test::TempDir dir;
	ASSERT_EQ(plx_test::render_bundle(PLX_BUNDLE, { "--program", "3", "--preroll", PREROLL_S, "--chord", "60", "--seconds", "0.5", "--out", dir.file("a.wav") },
	                                  dir.file("out.txt"), dir.file("err.txt")), 0);
	std::ifstream err(dir.file("err.txt"));
	std::string line;
	while (std::getline(err, line))
	{
		EXPECT_EQ(line.find("No Error"), std::string::npos) << line;
	}
}

// The program names that --info lists, one a line.
std::string read_info_programs(std::string const& bundle)
{
	plx_test::TempDir dir;
	if (plx_test::render_bundle(bundle, { "--info" }, dir.file("info.txt")) != 0)
	{
		return std::string();
	}
	std::ifstream in(dir.file("info.txt"));
	std::string names;
	bool in_list = false;
	for (std::string line; std::getline(in, line); )
	{
		std::size_t const gap = line.find("  ", line.find_first_not_of(' '));
		if (in_list && gap != std::string::npos && line.find_first_not_of(' ') < gap)
		{
			names += line.substr(gap + 2) + "\n";
		}
		in_list = in_list || line.rfind("programs:", 0) == 0;
	}
	return names;
}

// Both bundles carry the factory programs as a bank file of the kind the
// preset browser lists, for the installer to put in the plug-in folder.
TEST(PlexivoBundle, both_bundles_carry_the_factory_programs_as_a_browser_bank)
{
	std::string const first = read_info_programs(PLX_BUNDLE);
	ASSERT_FALSE(first.empty());
	for (char const* bundle : { PLX_BUNDLE, PLX_BUNDLE2 })
	{
		std::string const path = std::string(bundle) + "/Contents/Resources/banks/Plexivo Factory.jxv";
		mppi::BankManager bank;
		ASSERT_EQ(0, mppi::BtpbFileOp::load_bank(path.c_str(), bank, nullptr, false)) << path;
		ASSERT_EQ(StateChunk::NBR_PROG, bank.get_nbr_prog()) << path;
		std::string names;
		for (int i = 0; i < bank.get_nbr_prog(); ++i)
		{
			names += std::string(bank [i].get_name()) + "\n";
		}
		EXPECT_EQ(first, names) << path;
	}
}
