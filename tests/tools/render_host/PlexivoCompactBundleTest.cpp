// The second edition's plug-in bundle, end to end through the render host:
// the first edition's identity and sound behind the edition's own editor.

#include "BundleRun.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Gives an empty string when the file cannot be opened, so a caller that compares two files must
// also check that there is text in them.
std::string read_text(std::string const& path)
{
	std::ifstream in(path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

// The loudest absolute sample over all channels in the frames from beg up to, but not including,
// end. It gives -1 when the file cannot be opened, a value no real peak can have, and 0 when the
// range starts past the last frame.
double wav_peak(std::string const& path, sf_count_t beg, sf_count_t end)
{
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return -1;
	}
	std::vector<float> buf(size_t(info.frames) * size_t(info.channels));
	sf_readf_float(f, buf.data(), info.frames);
	sf_close(f);
	double p = 0;
	// The samples are interleaved, so the frame bounds are multiplied by the channel count: in a
	// stereo file, frames 0 to 44100 are the indices 0 to 88199. Capping end at info.frames keeps
	// the index inside buf.
	for (sf_count_t i = beg * info.channels; i < std::min(end, info.frames) * info.channels; ++i)
	{
		p = std::max(p, double(std::fabs(buf [size_t(i)])));
	}
	return p;
}

}  // namespace

// Hosts and saved songs know both editions as one plug-in.
TEST(PlexivoCompactBundle, shows_the_first_editions_identity_and_programs)
{
	plx_test::TempDir dir;
	ASSERT_EQ(plx_test::render_bundle(PLX_BUNDLE, { "--info" }, dir.file("one.txt")), 0);
	ASSERT_EQ(plx_test::render_bundle(PLX_BUNDLE2, { "--info" }, dir.file("two.txt")), 0);
	std::string const one = read_text(dir.file("one.txt"));
	// Two empty outputs would compare as equal, so the text must first be seen to hold an
	// identity.
	EXPECT_NE(one.find("unique id:"), std::string::npos) << one;
	EXPECT_EQ(one, read_text(dir.file("two.txt")));
}

TEST(PlexivoCompactBundle, a_chord_on_the_first_program_sounds_unclipped_then_falls_silent)
{
	plx_test::TempDir dir;
	std::string const wav = dir.file("chord.wav");
	ASSERT_EQ(plx_test::render_bundle(PLX_BUNDLE2,
		{ "--program", "0", "--preroll", "1", "--chord", "60,64,67", "--seconds", "7", "--out", wav },
		dir.file("out.txt")), 0);
	// The frame ranges count 44100 frames to the second: this is the first second, and the last
	// check below takes the seventh, frames 264600 to 308700. The lower bound here also catches
	// the -1 of an unreadable file, which would pass as silence in that last check.
	double const sounding = wav_peak(wav, 0, 44100);
	EXPECT_GT(sounding, 0.01);
	EXPECT_LT(sounding, 1.0);
	EXPECT_LT(wav_peak(wav, 6 * 44100, 7 * 44100), 1e-3);
}

namespace
{

// The second edition's tempo spin and the box that shows the tempo, and
// its master volume knob (window coordinates: both panels sit in the top
// band, the knob's picture centred on its place).
constexpr int COMPACT_TEMPO_SPIN_X = 403;
constexpr int COMPACT_TEMPO_SPIN_Y = 25;
// The box covers x 322 to 371 and y 22 to 31. The spin at x 403 lies outside it, so a change in
// the spin's own picture does not count as a change of the shown tempo.
constexpr int COMPACT_TEMPO_BOX_X = 322;
constexpr int COMPACT_TEMPO_BOX_Y = 22;
constexpr int COMPACT_TEMPO_BOX_W = 50;
constexpr int COMPACT_TEMPO_BOX_H = 10;
constexpr int COMPACT_MASTER_VOL_X = 415 + 21;
constexpr int COMPACT_MASTER_VOL_Y = 26;
// The knob's centre is at (436, 26). Taking 15 pixels on either side of it gives a box of 31, x
// 421 to 451 and y 11 to 41.
constexpr int COMPACT_MASTER_VOL_BOX_X = COMPACT_MASTER_VOL_X - 15;
constexpr int COMPACT_MASTER_VOL_BOX_Y = COMPACT_MASTER_VOL_Y - 15;
constexpr int COMPACT_MASTER_VOL_BOX_W = 31;
constexpr int COMPACT_MASTER_VOL_BOX_H = 31;

// The stream is a temporary that closes at the end of its statement, so the script is complete on
// disk before the path is returned. That lets the call stand directly in a host argument list.
std::string write_script(plx_test::TempDir const& dir, char const* name, std::string const& text)
{
	std::string const path = dir.file(name);
	std::ofstream(path) << text;
	return path;
}

}  // namespace

// The host gives no tempo, so the spin is there; the plug-in hides its
// parameters from the host, which sees the drag in the state it saves.
TEST(PlexivoCompactBundle, the_editor_opens_in_the_hosts_window_and_a_drag_on_the_tempo_spin_changes_the_tempo)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	plx_test::TempDir dir;
	std::ostringstream idle;
	idle << "wait 100\nsnapshot " << dir.file("idle.png") << "\n";
	std::ostringstream drag;
	// The pictures before and after come from one run, with the drag between them going 8 pixels
	// up, from (403, 25) to (403, 17).
	drag << "snapshot " << dir.file("before.png") << "\n"
		<< "drag " << COMPACT_TEMPO_SPIN_X << " " << COMPACT_TEMPO_SPIN_Y << " " << COMPACT_TEMPO_SPIN_X << " " << COMPACT_TEMPO_SPIN_Y - 8 << " 8\n"
		<< "wait 100\n"
		<< "snapshot " << dir.file("after.png") << "\n";
	int idle_ret = -1;
	int drag_ret = -1;
	{
		// The override lasts only for this block, which holds both host runs. Their return codes
		// are declared outside so that they can be checked once it has ended.
		plx_test::DisplayOverride const display(server.get_name());
		idle_ret = plx_test::render_bundle(PLX_BUNDLE2, { "--no-tempo", "--editor", write_script(dir, "idle.txt", idle.str()),
			"--save-state", dir.file("idle.bin") }, dir.file("idle_out.txt"));
		drag_ret = plx_test::render_bundle(PLX_BUNDLE2, { "--no-tempo", "--editor", write_script(dir, "drag.txt", drag.str()),
			"--save-state", dir.file("drag.bin") }, dir.file("drag_out.txt"));
	}
	ASSERT_EQ(idle_ret, 0);
	ASSERT_EQ(drag_ret, 0);
	std::vector<unsigned char> const idle_state = plx_test::read_file(dir.file("idle.bin"));
	// An empty idle state would differ from a filled one and let the next check pass without any
	// drag.
	ASSERT_FALSE(idle_state.empty());
	EXPECT_NE(idle_state, plx_test::read_file(dir.file("drag.bin"))) << "the drag reached no parameter";
	auto box_changes = [&dir] (char const* a, char const* b) {
		return plx_test::region_changes(dir.file(a), dir.file(b), COMPACT_TEMPO_BOX_X, COMPACT_TEMPO_BOX_Y, COMPACT_TEMPO_BOX_W, COMPACT_TEMPO_BOX_H);
	};
	// The untouched box must look the same in two separate runs; only then can the change checked
	// next be put down to the drag.
	EXPECT_EQ(box_changes("idle.png", "before.png"), 0);
	EXPECT_GT(box_changes("before.png", "after.png"), 0) << "the box does not show the new tempo";
}

TEST(PlexivoCompactBundle, a_drag_on_the_master_volume_knob_is_saved_in_the_state_and_shown_by_a_fresh_instance)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	plx_test::TempDir dir;
	std::ostringstream idle;
	idle << "wait 100\nsnapshot " << dir.file("idle.png") << "\n";
	std::ostringstream drag;
	// The drag goes 10 pixels up, from (436, 26) to (436, 16). This script takes no picture
	// beforehand, so the idle run's picture serves as the one before.
	drag << "drag " << COMPACT_MASTER_VOL_X << " " << COMPACT_MASTER_VOL_Y << " " << COMPACT_MASTER_VOL_X << " " << COMPACT_MASTER_VOL_Y - 10 << " 5\n"
		<< "wait 100\n"
		<< "snapshot " << dir.file("after.png") << "\n";
	std::ostringstream shown;
	shown << "wait 100\nsnapshot " << dir.file("loaded.png") << "\n";
	int idle_ret = -1;
	int drag_ret = -1;
	int load_ret = -1;
	{
		plx_test::DisplayOverride const display(server.get_name());
		idle_ret = plx_test::render_bundle(PLX_BUNDLE2, { "--editor", write_script(dir, "idle.txt", idle.str()),
			"--save-state", dir.file("idle.bin") }, dir.file("idle_out.txt"));
		drag_ret = plx_test::render_bundle(PLX_BUNDLE2, { "--editor", write_script(dir, "drag.txt", drag.str()),
			"--save-state", dir.file("drag.bin") }, dir.file("drag_out.txt"));
		// This run must come after the drag run, whose saved state it loads. Its own script moves
		// nothing, so the knob it shows comes from that state.
		load_ret = plx_test::render_bundle(PLX_BUNDLE2, { "--load-state", dir.file("drag.bin"), "--editor",
			write_script(dir, "shown.txt", shown.str()) }, dir.file("load_out.txt"));
	}
	ASSERT_EQ(idle_ret, 0);
	ASSERT_EQ(drag_ret, 0);
	ASSERT_EQ(load_ret, 0);
	float const idle_vol = plx_test::varn_master_vol(plx_test::read_file(dir.file("idle.bin")));
	float const drag_vol = plx_test::varn_master_vol(plx_test::read_file(dir.file("drag.bin")));
	// A comparison with NaN is false, so the check on the two volumes would fail anyway; stopping
	// here tells an unread volume from a drag that did not raise it.
	ASSERT_FALSE(std::isnan(idle_vol));
	ASSERT_FALSE(std::isnan(drag_vol));
	EXPECT_GT(drag_vol, idle_vol);
	auto knob_changes = [&dir] (char const* a, char const* b) {
		return plx_test::region_changes(dir.file(a), dir.file(b), COMPACT_MASTER_VOL_BOX_X, COMPACT_MASTER_VOL_BOX_Y, COMPACT_MASTER_VOL_BOX_W,
		                                COMPACT_MASTER_VOL_BOX_H);
	};
	// This must hold for the next check to mean anything: had the knob never turned, the dragged
	// and loaded pictures would match even if the state were ignored.
	EXPECT_GT(knob_changes("idle.png", "after.png"), 0) << "the knob did not turn";
	EXPECT_EQ(knob_changes("after.png", "loaded.png"), 0) << "the fresh instance shows another volume";
}
