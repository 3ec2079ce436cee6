// Every factory program played through the built bundle as hosts play it: at
// any block size the same notes give the same samples, to 90 dB under the
// peak, and at any sample rate the same sound (pitch, loudness, brightness).

#include "BundleRun.h"
#include "SoundMeasure.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using plx_test::Wav;

const char* const program_name_arr[] = {
	"Warm Pad", "Round Bass", "Glide Lead", "Bell Keys", "Glass Pluck", "Dark Drone",
	"Parlour Organ", "Breath Flute", "Sub Bass", "Bell Choir", "Wind Sweep", "Init",
};
constexpr int NBR_PROGRAMS = int(std::size(program_name_arr));

// A held note from the first sample; notes that start and end inside host
// blocks and inside the engine's 64-sample cells, one over the other; the
// mod wheel and a bend moving while they sound.
std::string moving_score()
{
	std::ostringstream s;
	s << "note 0 1.3 57 100\n";
	s << "note 0.2013 0.8 64 90\n";
	for (int i = 0; i <= 10; ++i)
	{
		s << "cc " << 0.35 + 0.031 * i << " 1 " << 10 * i << "\n";
	}
	for (int i = 0; i <= 10; ++i)
	{
		s << "bend " << 0.7 + 0.029 * i << " " << 300 * i << "\n";
	}
	s << "note 0.9507 0.3 69 110\n";
	return s.str();
}

// Eight notes struck together at start (inside a cell at 0.1 s, or on the
// render's first sample): loud enough to drive the bands of most programs
// past the limit of their automatic gain.
std::string chord_score(double start, int vel)
{
	std::ostringstream s;
	for (int key : { 48, 52, 55, 60, 64, 67, 72, 76 })
	{
		s << "note " << start << " 1.6 " << key << " " << vel << "\n";
	}
	return s.str();
}

class RenderDir
{
public:
	Wav render(int prog, std::string const& score, double seconds, std::vector<std::string> more)
	{
		const std::string score_path = _dir.file("score.txt");
		std::ofstream(score_path) << score;
		const std::string wav = _dir.file("out.wav");
		std::vector<std::string> args { "--program", std::to_string(prog), "--score", score_path,
			"--seconds", std::to_string(seconds), "--out", wav };
		args.insert(args.end(), more.begin(), more.end());
		if (plx_test::render_bundle(PLX_BUNDLE, args, _dir.file("stdout.txt")) != 0)
		{
			return Wav();
		}
		return plx_test::read_wav(wav);
	}

private:
	plx_test::TempDir _dir;
};

// The largest difference of two renders in dB under the first one's peak.
double diff_under_peak_db(Wav const& a, Wav const& b)
{
	double p = 0;
	double d = 0;
	for (size_t i = 0; i < a._data.size(); ++i)
	{
		p = std::max(p, double(std::fabs(a._data[i])));
		d = std::max(d, double(std::fabs(a._data[i] - b._data[i])));
	}
	return plx_test::to_db(d) - plx_test::to_db(p);
}

struct BlockCase
{
	const char* _name;
	std::vector<std::string> _args;
	bool _chord_flag = false;
	// The chord's start and velocity.
	double _chord_start = 0.1;
	int _chord_vel = 100;
};

void PrintTo(BlockCase const& c, std::ostream* os)
{
	if (c._chord_flag)
	{
		*os << "the chord at " << c._chord_start << " s, velocity " << c._chord_vel << ", ";
	}
	*os << "blocks " << c._name;
}

class HostBlockSize : public ::testing::TestWithParam<BlockCase>
{
};

}  // namespace

// The engine's controls move on its own clock: where a host's blocks end
// changes nothing, fixed or varying from block to block. The free-running
// LFOs follow that clock too. Blocks of 1 and 17 samples once moved the
// onsets of the bass by 9 dB of the peak, and the LFO programs' sweeps by
// several dB; the chord, which drives bands past the limit of their
// automatic gain, moved most programs by a twentieth of the peak or more;
// struck on the first sample, it opened a band out of silence past the
// limit and moved the bass by a tenth of the peak.
TEST_P(HostBlockSize, every_program_sounds_as_at_block_512)
{
	const double seconds = GetParam()._chord_flag ? 2.0 : 1.4;
	const std::string score = GetParam()._chord_flag ? chord_score(GetParam()._chord_start, GetParam()._chord_vel) : moving_score();
	RenderDir dir;
	for (int prog = 0; prog < NBR_PROGRAMS; ++prog)
	{
		const Wav ref = dir.render(prog, score, seconds, { "--block", "512" });
		const Wav got = dir.render(prog, score, seconds, GetParam()._args);
		ASSERT_EQ(ref._nbr_chn, 2) << program_name_arr[prog];
		ASSERT_EQ(ref._data.size(), got._data.size()) << program_name_arr[prog];
		EXPECT_LT(diff_under_peak_db(ref, got), -90.0) << program_name_arr[prog] << ", blocks " << GetParam()._name;
	}
}

INSTANTIATE_TEST_SUITE_P(Blocks, HostBlockSize, ::testing::Values(
	BlockCase { "1", { "--block", "1" } },
	BlockCase { "2", { "--block", "2" } },
	BlockCase { "17", { "--block", "17" } },
	BlockCase { "63", { "--block", "63" } },
	BlockCase { "64", { "--block", "64" } },
	BlockCase { "65", { "--block", "65" } },
	BlockCase { "4096", { "--block", "4096" } },
	BlockCase { "8192", { "--block", "8192" } },
	BlockCase { "random", { "--block", "8192", "--vary-blocks" } },
	BlockCase { "1", { "--block", "1" }, true },
	BlockCase { "17", { "--block", "17" }, true },
	BlockCase { "64", { "--block", "64" }, true },
	BlockCase { "1", { "--block", "1" }, true, 0, 127 },
	BlockCase { "17", { "--block", "17" }, true, 0, 127 }
), [] (::testing::TestParamInfo<BlockCase> const& info)
{
	const bool first_flag = (info.param._chord_start == 0);
	return std::string(info.param._chord_flag ? (first_flag ? "chord_at_start_" : "chord_") : "") + "block_" + info.param._name;
});

namespace
{

const std::vector<const char*> VARNIX_BLOCK_LIST = { "16", "32", "100", "512" };

// Every program in each mode: the same at these blocks as at block 64, to
// within limit_db of the peak.
void expect_varnix_as_at_block_64(
	std::string const& score, double seconds, std::vector<const char*> const& mode_list,
	std::vector<const char*> const& block_list = VARNIX_BLOCK_LIST, double limit_db = -90.0
)
{
	RenderDir dir;
	for (const char* mode : mode_list)
	{
		for (int prog = 0; prog < NBR_PROGRAMS; ++prog)
		{
			const Wav ref = dir.render(prog, score, seconds, { "--varnix-mode", mode, "--block", "64" });
			ASSERT_EQ(ref._nbr_chn, 2) << program_name_arr[prog];
			for (const char* block : block_list)
			{
				const Wav got = dir.render(prog, score, seconds, { "--varnix-mode", mode, "--block", block });
				ASSERT_EQ(ref._data.size(), got._data.size()) << program_name_arr[prog];
				EXPECT_LT(diff_under_peak_db(ref, got), limit_db)
					<< program_name_arr[prog] << ", mode " << mode << ", blocks " << block;
			}
		}
	}
}

}  // namespace

// A mutation key struck just before a chord: the mutation's slices run on
// the engine's clock, not once per host block, so a long block that holds
// many of its ticks changes nothing. Doing one slice per host block once
// moved the Mutate renders by up to the whole peak at block 512.
TEST(HostBlockSizeVarnix, a_mutation_key_before_a_chord_sounds_as_at_block_64)
{
	const std::string score =
		"note 0 0.6 57 100\n"
		"note 0.45 0.4 16 100\n"
		"note 0.5 1.2 48 100\n"
		"note 0.5 1.2 55 100\n"
		"note 0.5 1.2 64 100\n";
	expect_varnix_as_at_block_64(score, 2.0, { "5", "6" });
}

// Part keys in turn over a held chord: the last one gives the noise an LFO
// on its gain, which swings through the level under which a voice draws no
// noise. Weighed at every host block, a swing that crossed it inside a cell
// shifted the shared noise of every later cell at blocks that end inside
// cells, by up to the whole peak.
TEST(HostBlockSizeVarnix, part_keys_in_turn_over_a_chord_sound_as_at_block_64)
{
	std::string score =
		"note 0 3.5 48 100\n"
		"note 0 3.5 55 100\n"
		"note 0 3.5 60 100\n"
		"note 0 3.5 64 100\n";
	double time = 0.3;
	for (const char* key : { "12", "16", "17", "20", "14" })
	{
		score += "note " + std::to_string(time) + " 0.2 " + key + " 100\n";
		time += 0.3;
	}
	expect_varnix_as_at_block_64(score, 3.5, { "6" });
}

namespace
{

// Mutate keys over a held chord, each case what a host block that ends
// inside one of the engine's spans once moved: read at the end of every
// part instead of where the span ends, or moved by each part's length.
struct MutateCase
{
	const char* _name;
	std::string _keys;
	double _limit_db;
};

void PrintTo(MutateCase const& c, std::ostream* os)
{
	*os << c._name;
}

class HostBlockSizeMutate : public ::testing::TestWithParam<MutateCase>
{
};

const char* const CHORD_2_S =
	"note 0 2.0 48 100\n"
	"note 0 2.0 55 100\n"
	"note 0 2.0 60 100\n"
	"note 0 2.0 64 100\n";

}  // namespace

TEST_P(HostBlockSizeMutate, mutate_keys_in_turn_over_a_chord_sound_as_at_block_64)
{
	const MutateCase& c = GetParam();
	expect_varnix_as_at_block_64(CHORD_2_S + c._keys, 2.0, { "5" }, { "1", "16", "17", "32", "100", "512" }, c._limit_db);
}

INSTANTIATE_TEST_SUITE_P(Keys, HostBlockSizeMutate, ::testing::Values(
	// The second key switches the first oscillator's auto-gain on: its gain
	// follows the peak read where the spans end (-53 to -78 dB of the peak
	// before).
	MutateCase { "keys_12_then_16", "note 0.3 0.2 12 100\nnote 0.9 0.2 16 100\n", -95.0 },
	// Four keys in turn, then a note: the sub oscillator's drive follows the
	// first oscillator's level read where the spans end (the Bell Choir and
	// the Round Bass -75 and -83 dB of the peak before).
	MutateCase {
		"four_keys_then_a_note",
		"note 0.3 0.2 12 100\nnote 0.6 0.2 16 100\nnote 0.9 0.2 17 100\nnote 1.2 0.2 20 100\nnote 1.5 0.3 67 100\n",
		-95.0
	},
	// The strongest key alone gives a band the ring modulator: its colour
	// glides over the spans (-31 to -57 dB of the peak on 10 programs
	// before; the Dark Drone's -92 dB at block 16 was there before too).
	MutateCase { "key_20_alone", "note 0.3 0.2 20 100\n", -90.0 }
), [] (::testing::TestParamInfo<MutateCase> const& info)
{
	return std::string(info.param._name);
});

namespace
{

// The frequency the partials within a fifth of a semitone's third of the
// key's A (or an octave of it) stand at on average, weighted by their
// magnitudes: a detuned pair reads as its middle.
double band_freq(std::vector<double> const& sp, int rate, long n, double f)
{
	const double lo = f * std::exp2(-0.4 / 12);
	const double hi = f * std::exp2(0.4 / 12);
	double sum = 0;
	double weighted = 0;
	for (size_t k = size_t(lo * double(n) / rate); k <= size_t(hi * double(n) / rate) + 1 && k < sp.size(); ++k)
	{
		const double fk = double(k) * rate / double(n);
		if (fk >= lo && fk <= hi)
		{
			sum += sp[k];
			weighted += sp[k] * fk;
		}
	}
	return (sum > 0) ? weighted / sum : 0;
}

struct RateMeasure
{
	double _cents;
	double _lufs;
	double _centroid;
};

// A4 held: where its strongest A (or octave) stands against 440 Hz, the
// loudness, and the magnitude centroid of what lies under 20 kHz, over the
// same 0.68 to 0.74 s at every rate.
RateMeasure measure_a4(Wav const& w)
{
	const std::vector<double> m = w.mono();
	long n = 32768;
	while (double(n) * 44100 < 0.6 * 32768 * double(w._rate))
	{
		n *= 2;
	}
	const std::vector<double> sp = plx_test::spectrum(m, long(0.3 * w._rate), n);
	RateMeasure r {};
	double best = 0;
	for (double f : { 220.0, 440.0, 880.0 })
	{
		const long k = std::lround(f * double(n) / w._rate);
		if (sp[size_t(k)] > best)
		{
			best = sp[size_t(k)];
			r._cents = plx_test::cents(band_freq(sp, w._rate, n, f), f);
		}
	}
	double sum = 0;
	double weighted = 0;
	for (size_t k = 0; k < sp.size() && double(k) * w._rate / double(n) <= 20000; ++k)
	{
		sum += sp[k];
		weighted += sp[k] * double(k) * w._rate / double(n);
	}
	r._centroid = weighted / sum;
	r._lufs = plx_test::integrated_loudness(w);
	return r;
}

class HostRate : public ::testing::TestWithParam<int>
{
};

}  // namespace

// A new instance at another rate plays as at 44.1 kHz: the pitch within half
// a cent, the loudness within 1 LU, the brightness within 10 %. At 88.2 kHz
// and over, the drone and the organ, whose crossfading oscillators restart
// over longer periods there, once buzzed above 5 kHz, 9 to 12 % over their
// centroid at 192 kHz; the bands' filters, open at the top of the band,
// spread their resonance over the top two octaves, and the wind, whose noise
// fills them, was 2.5 LU louder and 17 % brighter at 192 kHz.
TEST_P(HostRate, every_program_plays_as_at_44_1_kHz)
{
	constexpr double SECONDS = 1.2;
	const char* const score = "note 0 1.2 69 100\n";
	const std::string rate = std::to_string(GetParam());
	RenderDir dir;
	for (int prog = 0; prog < NBR_PROGRAMS; ++prog)
	{
		// Half a second of silence first, as a host plays: the free-running
		// LFOs run on as far at every rate.
		const Wav ref = dir.render(prog, score, SECONDS, { "--preroll", "0.5" });
		const Wav got = dir.render(prog, score, SECONDS, { "--rate", rate, "--preroll", "0.5" });
		ASSERT_EQ(ref._nbr_chn, 2) << program_name_arr[prog];
		ASSERT_EQ(got._rate, GetParam()) << program_name_arr[prog];
		const RateMeasure a = measure_a4(ref);
		const RateMeasure b = measure_a4(got);
		const std::string what = std::string(program_name_arr[prog]) + " at " + rate + " Hz";
		EXPECT_LE(std::fabs(b._cents - a._cents), 0.5) << what;
		EXPECT_LE(std::fabs(b._lufs - a._lufs), 1.0) << what;
		EXPECT_LE(std::fabs(b._centroid / a._centroid - 1), 0.1) << what;
	}
}

INSTANTIATE_TEST_SUITE_P(Rates, HostRate, ::testing::Values(48000, 88200, 96000, 192000),
	[] (::testing::TestParamInfo<int> const& info) { return "rate_" + std::to_string(info.param); });
