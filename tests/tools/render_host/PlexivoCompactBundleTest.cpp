// The second edition's plug-in bundle, end to end through the render host:
// the first edition's identity and sound behind the edition's own editor.

#include "BundleRun.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::string read_text(std::string const& path)
{
	std::ifstream in(path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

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
	double const sounding = wav_peak(wav, 0, 44100);
	EXPECT_GT(sounding, 0.01);
	EXPECT_LT(sounding, 1.0);
	EXPECT_LT(wav_peak(wav, 6 * 44100, 7 * 44100), 1e-3);
}
