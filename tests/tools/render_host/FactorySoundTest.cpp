// Every factory program played as a musician plays it, through the built
// bundle, and measured: held notes, chords, loudness, clicks and pitch.

#include "BundleRun.h"
#include "SoundMeasure.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using plx_test::Wav;

// 102400 samples at 44.1 kHz: where the free-running LFOs stand when the
// notes start, as the levels below were set.
const char* const WARM_PREROLL_S = "2.322";

class ProgramCase
{
public:
	int _prog;
	const char* _name;
	// Holds its level while the key is down (plucks and bells decay).
	bool _sustain_flag;
	// One pitch that can be measured over a second and a half: no detuned
	// layers, no noise alone, no bell that dies away within the window, no
	// noise beside a resonant sweep.
	bool _pitched_flag;
	// A free-running LFO: where it stands when a note starts depends on how
	// long the instance ran before.
	bool _free_lfo_flag;
	// How far, relative to the peak, the same notes rendered in blocks of
	// another size may differ, in dB. The engine takes its moving controls
	// once per cell of a 64-sample grid of its own time, and an event inside
	// a cell takes them again without moving them: where the host's blocks
	// end changes nothing.
	double _block_db;
	// Every partial is a multiple of the note's frequency divided by this:
	// 2 where a layer sounds an octave under the note, 5 for the bell (its
	// partials lie at 1 + 1.4 n times the note), 10 for both; 0 where no
	// layer has partials (noise alone).
	int _base_div;
	// Octaves from the key to the lowest layer's fundamental.
	int _low_octave;
	// The controllers the sound answers to besides the mod wheel.
	bool _pressure_flag;
	bool _breath_flag;
	// How far under the strongest harmonic, at C8 bent half way up, the
	// strongest component that is not a harmonic stays (dB); unbent, 60 dB
	// on every program.
	double _inharmonic_floor_db;
	// The same as _block_db with no event after the notes start.
	double _no_event_block_db;
};

const ProgramCase program_arr[] = {
	{ 0, "Warm Pad", true, false, true, -90, 1, 0, true, false, 60, -90 },
	{ 1, "Round Bass", true, true, false, -90, 2, -1, false, false, 60, -90 },
	{ 2, "Glide Lead", true, false, false, -90, 1, 0, true, false, 60, -90 },
	{ 3, "Bell Keys", false, true, false, -90, 5, 0, false, false, 60, -90 },
	{ 4, "Glass Pluck", false, false, false, -90, 5, 0, false, false, 60, -90 },
	{ 5, "Dark Drone", true, false, true, -90, 2, -1, true, false, 60, -90 },
	{ 6, "Parlour Organ", true, true, false, -90, 1, 0, true, false, 60, -90 },
	{ 7, "Breath Flute", true, true, true, -90, 1, 0, true, true, 60, -90 },
	{ 8, "Sub Bass", true, true, false, -90, 2, -1, false, false, 60, -90 },
	{ 9, "Bell Choir", true, true, false, -90, 10, -1, true, false, 56, -90 },
	{ 10, "Wind Sweep", true, false, true, -90, 0, 0, true, false, 0, -90 },
	{ 11, "Init", true, true, false, -90, 1, 0, false, false, 60, -90 },
};

class FactorySound : public ::testing::Test
{
protected:
	// The program played from a text score; the render as read back.
	Wav render(int prog, std::string const& score, double seconds, std::vector<std::string> more = {})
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

	Wav render_warm(int prog, std::string const& score, double seconds, std::vector<std::string> more = {})
	{
		more.insert(more.end(), { "--preroll", WARM_PREROLL_S });
		return render(prog, score, seconds, more);
	}

	// A score or MIDI file already written.
	Wav render_file(int prog, std::string const& score_path, double seconds, std::vector<std::string> more = {})
	{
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

	// The same after the warm-up.
	Wav render_file_warm(int prog, std::string const& score_path, double seconds)
	{
		return render_file(prog, score_path, seconds, { "--preroll", WARM_PREROLL_S });
	}

	plx_test::TempDir _dir;
};

// The chord the factory programs are held to: C3 E3 G3 C4 E4 G4 C5 E5.
const int chord_arr[] = { 48, 52, 55, 60, 64, 67, 72, 76 };

// C4 held for 5 s, then released.
const char* const FACTORY_HELD_SCORE = "note 0 5 60 100\n";
constexpr double FACTORY_HELD_END_S = 5;

double window_db(std::vector<double> const& m, int rate, double beg_s, double end_s)
{
	return plx_test::to_db(plx_test::rms(m, long(beg_s * rate), long(end_s * rate)));
}

double key_freq(double key)
{
	return 440 * std::exp2((key - 69) / 12);
}

// The frequency that sounds for a key: the strongest peak within two
// semitones (a bend moves it), from 0.3 s on.
double sounding_freq(std::vector<double> const& m, int rate, double key, long n)
{
	const double f = key_freq(key);
	return plx_test::peak_freq(m, long(0.3 * rate), n, rate, f * std::exp2(-2.0 / 12), f * std::exp2(2.0 / 12));
}

}  // namespace

// A held key keeps a sustained sound going: over its last two seconds the
// level is still within 10 dB of the loudest moment (filter sweeps move it).
// Plucks and bells may decay.
TEST_F(FactorySound, a_held_note_keeps_its_level)
{
	for (ProgramCase const& c : program_arr)
	{
		if (! c._sustain_flag)
		{
			continue;
		}
		const Wav w = render_warm(c._prog, FACTORY_HELD_SCORE, 5.5);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> m = w.mono();
		const double loud = plx_test::loudness_db(m, w._rate);
		EXPECT_GT(loud, -40.0) << c._name;
		EXPECT_GT(window_db(m, w._rate, 3, 5), loud - 10) << c._name;
	}
}

TEST_F(FactorySound, single_notes_of_all_programs_are_equally_loud_within_6_dB)
{
	double lo = 0;
	double hi = -200;
	std::string levels;
	for (ProgramCase const& c : program_arr)
	{
		const Wav w = render_warm(c._prog, FACTORY_HELD_SCORE, 5.5);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const double loud = plx_test::loudness_db(w.mono(), w._rate);
		lo = std::min(lo, loud);
		hi = std::max(hi, loud);
		levels += std::string(c._name) + " " + std::to_string(loud) + " dB\n";
	}
	EXPECT_LE(hi - lo, 6.0) << levels;
}

TEST_F(FactorySound, an_eight_note_chord_at_velocity_100_peaks_at_or_under_minus_1_dBFS)
{
	std::ostringstream score;
	for (int key : chord_arr)
	{
		score << "note 0 2 " << key << " 100\n";
	}
	for (ProgramCase const& c : program_arr)
	{
		const Wav w = render_warm(c._prog, score.str(), 3);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		double p = 0;
		for (float x : w._data)
		{
			p = std::max(p, double(std::fabs(x)));
		}
		EXPECT_GT(p, 0.01) << c._name;
		EXPECT_LE(plx_test::to_db(p), -1.0) << c._name;
	}
}

// The release of a held note, and notes that take voices from sounding ones
// (40 notes, more than any program's voices), add no more high-frequency
// content than a note that starts on a free voice: 6 dB at the most.
TEST_F(FactorySound, note_offs_and_stolen_voices_do_not_click)
{
	std::ostringstream score;
	constexpr int NBR_NOTES = 40;
	constexpr double STEP_S = 0.1;
	for (int i = 0; i < NBR_NOTES; ++i)
	{
		score << "note " << i * STEP_S << " 4.5 " << 36 + (i * 7) % 48 << " 100\n";
	}
	for (ProgramCase const& c : program_arr)
	{
		const Wav held = render_warm(c._prog, FACTORY_HELD_SCORE, 5.5);
		ASSERT_EQ(held._nbr_chn, 2) << c._name;
		EXPECT_LT(plx_test::click_db(held.mono(), long(FACTORY_HELD_END_S * held._rate), held._rate), 6.0) << c._name;

		const Wav w = render_warm(c._prog, score.str(), NBR_NOTES * STEP_S + 0.2);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> m = w.mono();
		// The first onsets find free voices on every program.
		double free_onset = -200;
		for (int i = 1; i < 4; ++i)
		{
			free_onset = std::max(free_onset, plx_test::click_db(m, long(i * STEP_S * w._rate), w._rate));
		}
		for (int i = 4; i < NBR_NOTES; ++i)
		{
			EXPECT_LT(plx_test::click_db(m, long(i * STEP_S * w._rate), w._rate), std::max(free_onset, 0.0) + 6)
				<< c._name << ", note " << i;
		}
	}
}

// A3, A4 and A5 one after the other: the partial nearest each key's A (or
// an octave of it) lies within 1 cent of equal temperament at A4 = 440 Hz.
TEST_F(FactorySound, every_pitched_program_plays_in_tune_within_1_cent)
{
	constexpr double NOTE_S = 1.6;
	const int key_arr[] = { 57, 69, 81 };
	std::ostringstream score;
	for (int k = 0; k < 3; ++k)
	{
		score << "note " << k * NOTE_S << " " << NOTE_S << " " << key_arr[k] << " 100\n";
	}
	auto check = [&] (ProgramCase const& c, std::vector<std::string> const& rate_args) {
		const Wav w = render_warm(c._prog, score.str(), 3 * NOTE_S, rate_args);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> m = w.mono();
		const long n = (w._rate > 50000) ? (1L << 17) : (1L << 16);
		for (int k = 0; k < 3; ++k)
		{
			const double a = 440 * std::exp2((key_arr[k] - 69) / 12.0);
			double best_mag = 0;
			double best_cents = 0;
			for (double f : { a / 2, a, a * 2 })
			{
				double mag = 0;
				const double lo = f * std::exp2(-0.3 / 12);
				const double hi = f * std::exp2(0.3 / 12);
				const double got = plx_test::peak_freq(m, long((k * NOTE_S + 0.05) * w._rate), n, w._rate, lo, hi, &mag);
				if (mag > best_mag)
				{
					best_mag = mag;
					best_cents = plx_test::cents(got, f);
				}
			}
			EXPECT_LE(std::fabs(best_cents), 1.0) << c._name << ", key " << key_arr[k] << ", " << w._rate << " Hz";
		}
	};
	for (ProgramCase const& c : program_arr)
	{
		if (c._pitched_flag)
		{
			check(c, {});
		}
	}
	check(program_arr[11], { "--rate", "48000" });
	check(program_arr[11], { "--rate", "96000" });
}

// A host that chooses a program and bounces at once gets the program's own
// sound from the first block: every run gives the same samples, and the
// first note after opening (on the first sample, and a second one within a
// block) sounds bit for bit as it does after a pause, where no free-running
// LFO stands elsewhere: a song exported right after loading starts as it
// does when played again.
TEST_F(FactorySound, a_program_chosen_just_before_the_render_plays_the_same_every_run)
{
	const char* const score = "note 0 1.5 60 100\nnote 0.5 1 67 90\n";
	for (ProgramCase const& c : program_arr)
	{
		const Wav a = render(c._prog, score, 2);
		const Wav b = render(c._prog, score, 2);
		const Wav warm = render_warm(c._prog, score, 2);
		ASSERT_EQ(a._nbr_chn, 2) << c._name;
		ASSERT_EQ(warm._nbr_chn, 2) << c._name;
		EXPECT_TRUE(a._data == b._data) << c._name;
		if (c._free_lfo_flag)
		{
			continue;
		}
		ASSERT_EQ(a._data.size(), warm._data.size()) << c._name;
		const auto diff = std::mismatch(a._data.begin(), a._data.end(), warm._data.begin());
		EXPECT_TRUE(diff.first == a._data.end())
			<< c._name << ": differs from frame " << (diff.first - a._data.begin()) / 2;
	}
}

namespace
{

// Two renders of the same notes: the first one's peak, their largest
// difference relative to it, in dB, and the largest difference of their
// levels over 10 ms windows within 40 dB of the loudest one.
struct RenderDiff
{
	double _peak;
	double _diff_db;
	double _level_db;
};

RenderDiff compare_renders(Wav const& a, Wav const& b)
{
	double p = 0;
	double d = 0;
	for (size_t i = 0; i < a._data.size(); ++i)
	{
		p = std::max(p, double(std::fabs(a._data[i])));
		d = std::max(d, double(std::fabs(a._data[i] - b._data[i])));
	}
	const std::vector<double> ma = a.mono();
	const std::vector<double> mb = b.mono();
	const long w = a._rate / 100;
	double top = 0;
	for (long f = 0; f + w <= long(ma.size()); f += w)
	{
		top = std::max(top, plx_test::rms(ma, f, f + w));
	}
	double level = 0;
	for (long f = 0; f + w <= long(ma.size()); f += w)
	{
		const double ra = plx_test::rms(ma, f, f + w);
		if (ra >= top * 0.01)
		{
			level = std::max(level, std::fabs(plx_test::to_db(ra) - plx_test::to_db(plx_test::rms(mb, f, f + w))));
		}
	}
	return { p, plx_test::to_db(d) - plx_test::to_db(p), level };
}

}  // namespace

// The same notes at blocks of 512 and of 17 samples: where nothing moves
// within a note the renders differ by rounding only; where a control moves
// they differ by what each program allows, and their levels over 10 ms stay
// within 0.5 dB. The cases: a note while the one before still sounds; a note
// on a voice whose note has ended, which once took up its sub oscillator
// where the last block had left it; and a controller that changes nothing,
// which still ends a sub-block. The second note of the second case starts
// 6 samples before the edge of the engine's 64-sample grid as the first
// does, so that both renders start it with a sub-block of the same length:
// after silence the bands' automatic gain rises over that first sub-block.
TEST_F(FactorySound, notes_start_the_same_whatever_the_hosts_block_size)
{
	const char* const two_notes = "note 0.1 0.5 60 100\nnote 0.7 0.5 64 100\n";
	const char* const reuse = "note 0.1 0.3 60 100\nnote 0.815464 0.4 64 100\n";
	const struct
	{
		const char* _what;
		std::string _score_a;
		std::string _score_b;
		const char* _block_b;
	} case_arr[] = {
		{ "in its release", two_notes, two_notes, "17" },
		{ "after its end", reuse, reuse, "17" },
		{ "with a controller", two_notes, std::string(two_notes) + "cc 0.35 20 0\n", "512" },
	};
	for (ProgramCase const& c : program_arr)
	{
		for (auto const& k : case_arr)
		{
			const Wav a = render(c._prog, k._score_a, 1.5, { "--block", "512" });
			const Wav b = render(c._prog, k._score_b, 1.5, { "--block", k._block_b });
			ASSERT_EQ(a._nbr_chn, 2) << c._name;
			ASSERT_EQ(a._data.size(), b._data.size()) << c._name;
			const RenderDiff r = compare_renders(a, b);
			EXPECT_GT(r._peak, 0.01) << c._name;
			EXPECT_LT(r._diff_db, c._block_db) << c._name << ", " << k._what;
			EXPECT_LT(r._level_db, 0.5) << c._name << ", " << k._what;
		}
	}
}

// A chord held with nothing else happening: whatever sizes the host's blocks
// have, and wherever they end in the engine's grid, the renders are the same
// but for rounding (block 17 cuts nearly every cell, the varying blocks cut
// them anywhere).
TEST_F(FactorySound, held_notes_sound_the_same_whatever_the_hosts_block_size)
{
	const char* const held = "note 0 1.8 48 100\nnote 0 1.8 55 90\nnote 0 1.8 64 80\n";
	for (ProgramCase const& c : program_arr)
	{
		const Wav a = render(c._prog, held, 2, { "--block", "512" });
		ASSERT_EQ(a._nbr_chn, 2) << c._name;
		for (std::vector<std::string> const& blocks : { std::vector<std::string> { "--block", "17" },
		                                                 std::vector<std::string> { "--block", "512", "--vary-blocks" } })
		{
			const Wav b = render(c._prog, held, 2, blocks);
			ASSERT_EQ(a._data.size(), b._data.size()) << c._name;
			const RenderDiff r = compare_renders(a, b);
			EXPECT_GT(r._peak, 0.01) << c._name;
			EXPECT_LT(r._diff_db, c._no_event_block_db) << c._name << ", " << blocks.back();
		}
	}
}

// C8, and C8 bent half way up (the read step of the samples then falls
// between whole ratios): whatever is not a multiple of the sounding base
// frequency stays 60 dB under the strongest multiple. The synced layers
// restart where their samples run nearly straight, or where the saw's edge
// meets the restart: restarted elsewhere, C8 sounded lines 36 to 55 dB under
// its harmonics (a line at the note times the fraction of its period in
// samples). Bent, the choir, whose fundamental spreads as it swells, keeps
// 56 dB just beside it.
TEST_F(FactorySound, high_and_bent_notes_keep_what_is_not_a_harmonic_far_under)
{
	constexpr long N = 16384;
	for (ProgramCase const& c : program_arr)
	{
		if (c._base_div == 0)
		{
			continue;
		}
		for (const char* bend : { "", "bend 0 4096\n" })
		{
			const Wav w = render_warm(c._prog, std::string(bend) + "note 0 1 108 100\n", 1);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			const std::vector<double> m = w.mono();
			const double f0 = sounding_freq(m, w._rate, 108, N);
			const double margin = plx_test::inharmonic_margin_db(m, long(0.3 * w._rate), N, w._rate, f0 / c._base_div);
			const double floor_db = (bend[0] != '\0') ? c._inharmonic_floor_db : 60.0;
			EXPECT_GE(margin, floor_db) << c._name << (bend[0] != '\0' ? ", bent" : "") << ", " << f0 << " Hz";
		}
	}
}

// C4 and C5: no line that is not a partial of its note sounds at the same
// frequency under both (a tone that ignores the key), 55 dB under each
// note's strongest partial. Lines near a partial (within 6 % of the note)
// are the partial's own spread as plucks decay.
TEST_F(FactorySound, no_line_sounds_at_the_same_frequency_whatever_the_note)
{
	constexpr long N = 16384;
	for (ProgramCase const& c : program_arr)
	{
		std::vector<std::vector<double>> spec_list;
		std::vector<double> base_list;
		for (int key : { 60, 72 })
		{
			const Wav w = render_warm(c._prog, "note 0 1.5 " + std::to_string(key) + " 100\n", 1.5);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			spec_list.push_back(plx_test::spectrum(w.mono(), long(0.2 * w._rate), N));
			base_list.push_back(key_freq(key));
		}
		const double bin_hz = 44100.0 / N;
		double worst_db = -200;
		double worst_hz = 0;
		for (size_t k = 2; k + 1 < spec_list[0].size(); ++k)
		{
			const double f = double(k) * bin_hz;
			double common_db = 0;
			for (size_t i = 0; i < spec_list.size(); ++i)
			{
				std::vector<double> const& sp = spec_list[i];
				const double base = base_list[i] / std::max(c._base_div, 1);
				const double near = std::fabs(f - std::round(f / base) * base);
				const bool partial_flag = (f >= base * 0.5 && near <= base_list[i] * 0.06);
				const bool peak_flag = (sp[k] >= sp[k - 1] && sp[k] >= sp[k + 1]);
				const double top = *std::max_element(sp.begin(), sp.end());
				const double lvl = (partial_flag || ! peak_flag) ? -200 : plx_test::to_db(sp[k]) - plx_test::to_db(top);
				common_db = std::min(common_db, lvl);
			}
			if (f >= 20 && common_db > worst_db)
			{
				worst_db = common_db;
				worst_hz = f;
			}
		}
		EXPECT_LT(worst_db, -55.0) << c._name << ", " << worst_hz << " Hz";
	}
}

// A note on a free voice starts without a step: once it is within 30 dB
// of its level 50 to 150 ms on, its level over 8 samples grows by no more
// than 24 dB from one 8 samples to the next. A filter that jumps open at
// the edge of the note's first sub-block grows by 28 dB.
TEST_F(FactorySound, a_note_starts_without_a_step)
{
	constexpr long FRAME = 8;
	for (ProgramCase const& c : program_arr)
	{
		for (double start : { 0.1, 0.10068 })
		{
			const Wav w = render_warm(c._prog, "note " + std::to_string(start) + " 1 48 100\n", 0.5);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			const std::vector<double> m = w.mono();
			const long on = std::lround(start * w._rate);
			const double ref_db = plx_test::to_db(plx_test::rms(m, on + w._rate / 20, on + w._rate * 3 / 20));
			double rise_db = -200;
			for (long f = on; f < on + 27 * FRAME; f += FRAME)
			{
				const double cur_db = plx_test::to_db(plx_test::rms(m, f, f + FRAME));
				if (cur_db >= ref_db - 30)
				{
					rise_db = std::max(rise_db, plx_test::to_db(plx_test::rms(m, f + FRAME, f + 2 * FRAME)) - cur_db);
				}
			}
			EXPECT_LT(rise_db, 24.0) << c._name << ", from " << start << " s";
		}
	}
}

// The transposition of the lowest layer applies: its fundamental sounds
// where the program puts it, within 1 cent, no more than 30 dB under the
// strongest partial.
TEST_F(FactorySound, the_lowest_layer_sounds_at_its_transposition)
{
	constexpr long N = 1L << 16;
	for (ProgramCase const& c : program_arr)
	{
		if (! c._pitched_flag)
		{
			continue;
		}
		const Wav w = render_warm(c._prog, "note 0 1.6 69 100\n", 1.6);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> m = w.mono();
		const double f = 440 * std::exp2(c._low_octave);
		double mag = 0;
		const double got = plx_test::peak_freq(m, long(0.05 * w._rate), N, w._rate, f * 0.98, f * 1.02, &mag);
		const std::vector<double> sp = plx_test::spectrum(m, long(0.05 * w._rate), N);
		EXPECT_LE(std::fabs(plx_test::cents(got, f)), 1.0) << c._name;
		EXPECT_GT(plx_test::to_db(mag), plx_test::to_db(*std::max_element(sp.begin(), sp.end())) - 30) << c._name;
	}
}

// The controllers a keyboard player reaches for change the sound of a held
// note: the mod wheel on every program, pressure and breath where the sound
// takes them. Moved half way, the render differs from the plain one by more
// than 3 % of its level (a bell opened a little more is hardly brighter).
TEST_F(FactorySound, the_controllers_of_each_program_change_its_sound)
{
	const char* const note = "note 0 2 60 100\n";
	for (ProgramCase const& c : program_arr)
	{
		const Wav plain = render_warm(c._prog, note, 2);
		ASSERT_EQ(plain._nbr_chn, 2) << c._name;
		std::vector<std::pair<const char*, std::string>> ctrl_list { { "mod wheel", "cc 0 1 64\n" } };
		if (c._pressure_flag)
		{
			ctrl_list.push_back({ "pressure", "pressure 0 64\n" });
		}
		if (c._breath_flag)
		{
			ctrl_list.push_back({ "breath", "cc 0 2 64\n" });
		}
		const std::vector<double> p = plain.mono();
		const long beg = long(0.5 * plain._rate);
		const long end = long(1.8 * plain._rate);
		for (auto const& ctrl : ctrl_list)
		{
			const Wav moved = render_warm(c._prog, ctrl.second + note, 2);
			ASSERT_EQ(moved._data.size(), plain._data.size()) << c._name;
			const std::vector<double> q = moved.mono();
			std::vector<double> d(p.size());
			for (size_t i = 0; i < p.size(); ++i)
			{
				d[i] = q[i] - p[i];
			}
			EXPECT_GT(plx_test::to_db(plx_test::rms(d, beg, end)), plx_test::to_db(plx_test::rms(p, beg, end)) - 30)
				<< c._name << ", " << ctrl.first;
		}
	}
}

namespace
{

// A passage in the manner of a two-part invention (the project's own
// notes): sixteenths over eighths, four bars at 120 BPM, 96 notes.
const int passage_upper_arr[] = {
	72, 74, 76, 77, 74, 76, 72, 79, 84, 83, 84, 86, 79, 81, 83, 84,
	86, 84, 83, 81, 79, 77, 76, 74, 76, 77, 79, 76, 74, 72, 71, 74,
	72, 76, 79, 84, 83, 81, 79, 77, 76, 74, 72, 74, 76, 77, 79, 81,
	79, 77, 76, 74, 72, 71, 69, 71, 72, 67, 64, 67, 72, 76, 79, 84,
};
const int passage_lower_arr[] = {
	48, 55, 52, 55, 48, 43, 48, 50, 52, 53, 55, 57, 55, 53, 52, 50,
	48, 52, 55, 53, 52, 50, 48, 47, 45, 47, 48, 50, 43, 47, 55, 48,
};
constexpr int PASSAGE_TPQ = 480;
// 0.2 s of silence first; a sixteenth is 120 ticks, each note held a
// little less than its step.
constexpr int PASSAGE_START = 192;
constexpr int PASSAGE_STEP = 120;

struct PassageNote
{
	int _tick;
	int _len;
	int _key;
	int _vel;
};

std::vector<PassageNote> passage_notes()
{
	std::vector<PassageNote> note_list;
	for (size_t i = 0; i < std::size(passage_upper_arr); ++i)
	{
		note_list.push_back({ PASSAGE_START + int(i) * PASSAGE_STEP, PASSAGE_STEP - 5, passage_upper_arr[i], 96 });
	}
	for (size_t i = 0; i < std::size(passage_lower_arr); ++i)
	{
		note_list.push_back({ PASSAGE_START + int(i) * 2 * PASSAGE_STEP, 2 * PASSAGE_STEP - 10, passage_lower_arr[i], 84 });
	}
	return note_list;
}

// The passage as a Standard MIDI File of format 0.
std::vector<uint8_t> passage_midi()
{
	struct Ev
	{
		int _tick;
		uint8_t _status;
		uint8_t _key;
		uint8_t _vel;
	};
	std::vector<Ev> ev_list;
	for (PassageNote const& n : passage_notes())
	{
		ev_list.push_back({ n._tick, 0x90, uint8_t(n._key), uint8_t(n._vel) });
		ev_list.push_back({ n._tick + n._len, 0x80, uint8_t(n._key), 0 });
	}
	// At equal times the note-offs come first.
	std::stable_sort(ev_list.begin(), ev_list.end(), [] (Ev const& a, Ev const& b) {
		return a._tick < b._tick || (a._tick == b._tick && a._status < b._status);
	});
	std::vector<uint8_t> trk = { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
	auto vlq = [&trk] (uint32_t v) {
		uint8_t buf[5];
		int n = 0;
		do
		{
			buf[n++] = uint8_t(v & 0x7F);
			v >>= 7;
		}
		while (v != 0);
		while (n > 0)
		{
			--n;
			trk.push_back(uint8_t(buf[n] | (n > 0 ? 0x80 : 0)));
		}
	};
	int last = 0;
	for (Ev const& e : ev_list)
	{
		vlq(uint32_t(e._tick - last));
		last = e._tick;
		trk.insert(trk.end(), { e._status, e._key, e._vel });
	}
	trk.insert(trk.end(), { 0x00, 0xFF, 0x2F, 0x00 });
	std::vector<uint8_t> file = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, PASSAGE_TPQ >> 8, PASSAGE_TPQ & 0xFF };
	file.insert(file.end(), { 'M', 'T', 'r', 'k' });
	for (int shift : { 24, 16, 8, 0 })
	{
		file.push_back(uint8_t(trk.size() >> shift));
	}
	file.insert(file.end(), trk.begin(), trk.end());
	return file;
}

// The frames at which a note of the passage starts, each once.
std::vector<long> passage_onsets(int rate)
{
	std::vector<long> on_list;
	for (PassageNote const& n : passage_notes())
	{
		on_list.push_back(std::lround(double(n._tick) / PASSAGE_TPQ * 0.5 * rate));
	}
	std::sort(on_list.begin(), on_list.end());
	on_list.erase(std::unique(on_list.begin(), on_list.end()), on_list.end());
	return on_list;
}

double peak_db(Wav const& w)
{
	double p = 0;
	for (float x : w._data)
	{
		p = std::max(p, double(std::fabs(x)));
	}
	return plx_test::to_db(p);
}

}  // namespace

// A note starts without a click: in its first 64 samples the energy above
// 8 kHz stays within 6 dB of what its body has there (the brightest moment
// of its first 60 ms, or 20 ms on for a pluck or bell), alone and at each of
// the 64 onsets of a two-part passage's 96 notes; a click drew a vertical line from 0
// to 22 kHz in a spectrogram of the passage at every onset (Bell Keys and
// Init struck at once, 13 to 16 dB).
TEST_F(FactorySound, every_note_starts_without_a_burst_above_8_kHz)
{
	const std::string midi_path = _dir.file("passage.mid");
	{
		const std::vector<uint8_t> midi = passage_midi();
		std::ofstream(midi_path, std::ios::binary).write(reinterpret_cast<const char*>(midi.data()), std::streamsize(midi.size()));
	}
	for (ProgramCase const& c : program_arr)
	{
		const Wav single = render_warm(c._prog, "note 0.1 0.5 60 100\n", 1);
		ASSERT_EQ(single._nbr_chn, 2) << c._name;
		EXPECT_LE(plx_test::onset_burst_db(single.mono(), long(0.1 * single._rate), single._rate), 6.0) << c._name;

		const Wav w = render_file_warm(c._prog, midi_path, 9);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> m = w.mono();
		double worst = -200;
		long worst_at = 0;
		for (long on : passage_onsets(w._rate))
		{
			const double b = plx_test::onset_burst_db(m, on, w._rate);
			if (b > worst)
			{
				worst = b;
				worst_at = on;
			}
		}
		EXPECT_LE(worst, 6.0) << c._name << ", the passage's onset at " << double(worst_at) / w._rate << " s";
	}
}

// The glass pluck rings on as struck glass does: C4 still sounds a second
// on, over -60 dBFS, and fades without a step: over 50 ms windows from
// 0.2 s on, as long as it stays over -70 dBFS, it never rises and falls by
// at most 3 dB from one window to the next. It stopped dead at 0.6 s.
TEST_F(FactorySound, the_glass_pluck_rings_on_and_fades_smoothly)
{
	const Wav w = render_warm(4, "note 0 4.5 60 100\n", 4.5);
	ASSERT_EQ(w._nbr_chn, 2);
	const std::vector<double> m = w.mono();
	EXPECT_GT(window_db(m, w._rate, 1.0, 1.05), -60.0);
	double prev = window_db(m, w._rate, 0.2, 0.25);
	for (double t = 0.25; t < 4.4 && prev > -70; t += 0.05)
	{
		const double cur = window_db(m, w._rate, t, t + 0.05);
		EXPECT_LE(cur, prev + 0.1) << "at " << t << " s";
		EXPECT_GE(cur, prev - 3.0) << "at " << t << " s";
		prev = cur;
	}
}

// The mod wheel changes every program audibly: between 0 and 127 on a held
// C4 the level moves by 1 dB or the spectral centroid by 5 % at least
// (brightness, a layer, a tremolo or the sub oscillator, as the sound
// wants). It changed nothing on six programs.
TEST_F(FactorySound, the_mod_wheel_moves_the_level_or_the_brightness_of_every_program)
{
	for (ProgramCase const& c : program_arr)
	{
		double level_arr[2];
		double centroid_arr[2];
		for (int k = 0; k < 2; ++k)
		{
			const Wav w = render_warm(c._prog, "cc 0 1 " + std::to_string(k * 127) + "\nnote 0 2 60 100\n", 2);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			const std::vector<double> m = w.mono();
			level_arr[k] = window_db(m, w._rate, 0.5, 1.8);
			centroid_arr[k] = plx_test::spectral_centroid(m, long(0.5 * w._rate), 32768, w._rate);
		}
		const double level_db = std::fabs(level_arr[1] - level_arr[0]);
		const double centroid_pct = 100 * std::fabs(centroid_arr[1] / centroid_arr[0] - 1);
		EXPECT_TRUE(level_db >= 1.0 || centroid_pct >= 5.0)
			<< c._name << ": " << level_db << " dB, " << centroid_pct << " %";
	}
}

namespace
{

// The programs a player strikes or plucks (keys, plucks, basses, the organ
// and the bell choir), whose tone follows how hard the key goes down.
const int struck_prog_arr[] = { 1, 3, 4, 6, 8, 9 };

std::string note_at(double start_s, double len_s, int key, int velo)
{
	return "note " + std::to_string(start_s) + " " + std::to_string(len_s) + " " + std::to_string(key) + " "
		+ std::to_string(velo) + "\n";
}

}  // namespace

// Struck harder, the struck and plucked programs sound brighter: C4's
// spectral centroid, weighed by power, over the note's first 0.74 s lies
// at velocity 127 15 % over velocity 40 at least. Their tone was the same at
// every velocity (within 1 %).
TEST_F(FactorySound, struck_and_plucked_programs_sound_brighter_the_harder_they_are_struck)
{
	constexpr long N = 32768;
	for (int prog : struck_prog_arr)
	{
		ProgramCase const& c = program_arr[prog];
		const Wav soft = render(c._prog, note_at(0, 1.5, 60, 40), 1.5);
		const Wav hard = render(c._prog, note_at(0, 1.5, 60, 127), 1.5);
		ASSERT_EQ(soft._nbr_chn, 2) << c._name;
		ASSERT_EQ(hard._nbr_chn, 2) << c._name;
		const double soft_hz = plx_test::power_centroid(soft.mono(), 0, N, soft._rate);
		const double hard_hz = plx_test::power_centroid(hard.mono(), 0, N, hard._rate);
		EXPECT_GE(hard_hz, 1.15 * soft_hz) << c._name << ": " << soft_hz << " Hz at velocity 40, " << hard_hz << " Hz at 127";
	}
}

// The softest note is quiet but heard: C4 at velocity 1 lies within 40 dB
// of velocity 127 on every program, and velocities 1, 40, 100 and 127 each
// sound louder than the one before. The level followed velocity squared
// alone: velocity 1 lay 84 dB under velocity 127, at -110 dBFS.
TEST_F(FactorySound, the_softest_note_is_quiet_but_heard_on_every_program)
{
	const int velo_arr[] = { 1, 40, 100, 127 };
	for (ProgramCase const& c : program_arr)
	{
		double level_arr[std::size(velo_arr)];
		for (size_t k = 0; k < std::size(velo_arr); ++k)
		{
			const Wav w = render(c._prog, note_at(0, 1.5, 60, velo_arr[k]), 1.5);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			level_arr[k] = plx_test::loudness_db(w.mono(), w._rate);
			if (k > 0)
			{
				EXPECT_GT(level_arr[k], level_arr[k - 1] + 1) << c._name << ", velocity " << velo_arr[k];
			}
		}
		EXPECT_GE(level_arr[0], level_arr[std::size(velo_arr) - 1] - 40) << c._name;
	}
}

// The mod wheel moved from 0 to 127 while C4 is held changes every program
// as a player hears it: from 0.2 to 1 s after the move its level lies 1 dB
// or its centroid weighed by power 5 % away from the same note with the
// wheel left down. Breath Flute, Glass Pluck, Sub Bass and Init moved by
// under 1 dB and 2 %.
TEST_F(FactorySound, the_mod_wheel_moved_on_a_held_note_is_heard_on_every_program)
{
	constexpr long N = 32768;
	const std::string note = note_at(0, 3, 60, 100);
	for (ProgramCase const& c : program_arr)
	{
		const Wav still = render(c._prog, note, 3);
		const Wav moved = render(c._prog, note + "cc 1 1 127\n", 3);
		ASSERT_EQ(still._nbr_chn, 2) << c._name;
		ASSERT_EQ(moved._nbr_chn, 2) << c._name;
		const std::vector<double> a = still.mono();
		const std::vector<double> b = moved.mono();
		const double level_db = std::fabs(window_db(b, moved._rate, 1.2, 2) - window_db(a, still._rate, 1.2, 2));
		const long beg = long(1.2 * still._rate);
		const double centroid_pct = 100 * std::fabs(plx_test::power_centroid(b, beg, N, moved._rate)
			/ plx_test::power_centroid(a, beg, N, still._rate) - 1);
		EXPECT_TRUE(level_db >= 1.0 || centroid_pct >= 5.0) << c._name << ": " << level_db << " dB, " << centroid_pct << " %";
	}
}

// No onset stands out above 8 kHz: there the energy of a note's first 10 ms
// stays within 6 dB of what the note holds from 20 to 60 ms on, or of what
// sounded just before it, for lone notes low, in the middle and high at
// velocities 40, 100 and 127 and at every onset of the passage. The band is
// taken out of the whole render: in a spectrum of 64 samples the low
// partials of a loud note leak over what sounds up there. Glass Pluck's
// strike at velocity 127 opened its filter to the top of the band and burst
// 24 dB over its ring.
TEST_F(FactorySound, no_single_onset_bursts_above_8_kHz)
{
	constexpr double LO_HZ = 8000;
	const std::string midi_path = _dir.file("passage.mid");
	{
		const std::vector<uint8_t> midi = passage_midi();
		std::ofstream(midi_path, std::ios::binary).write(reinterpret_cast<const char*>(midi.data()), std::streamsize(midi.size()));
	}
	for (ProgramCase const& c : program_arr)
	{
		for (int velo : { 40, 100, 127 })
		{
			for (int key : { 48, 72, 96 })
			{
				const Wav w = render(c._prog, note_at(0.1, 0.5, key, velo), 1);
				ASSERT_EQ(w._nbr_chn, 2) << c._name;
				const std::vector<double> high = plx_test::high_passed(w.mono(), w._rate, LO_HZ);
				EXPECT_LE(plx_test::onset_tick_db(high, long(0.1 * w._rate), w._rate), 6.0)
					<< c._name << ", key " << key << " at velocity " << velo;
			}
		}
		const Wav w = render_file(c._prog, midi_path, 9);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const std::vector<double> high = plx_test::high_passed(w.mono(), w._rate, LO_HZ);
		for (long on : passage_onsets(w._rate))
		{
			EXPECT_LE(plx_test::onset_tick_db(high, on, w._rate), 6.0)
				<< c._name << ", the passage's onset at " << double(on) / w._rate << " s";
		}
	}
}

// 32 notes struck together at velocity 127, spread over five octaves or in
// a cluster of 32 semitones, peak under -0.5 dBFS on every program with the
// factory gains (the output is float: nothing inside clips them). The
// strikes of the keys, the pluck and the bells rise over 10 to 20 ms: at
// once, the voices' first periods added up in phase to +14 dBFS.
TEST_F(FactorySound, thirty_two_notes_at_velocity_127_peak_under_minus_half_a_dBFS)
{
	std::ostringstream spread;
	std::ostringstream cluster;
	for (int i = 0; i < 32; ++i)
	{
		spread << "note 0.1 2 " << 36 + 2 * i << " 127\n";
		cluster << "note 0.1 2 " << 48 + i << " 127\n";
	}
	for (ProgramCase const& c : program_arr)
	{
		for (std::string const& score : { spread.str(), cluster.str() })
		{
			const Wav w = render_warm(c._prog, score, 3);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			EXPECT_LT(peak_db(w), -0.5) << c._name << (score == spread.str() ? ", spread" : ", cluster");
			EXPECT_GT(peak_db(w), -30.0) << c._name;
		}
	}
}

// Held C4 for 6 s, every program within 6 LU of the others (integrated
// loudness, K-weighted and gated); the spread was 8.9 LU.
TEST_F(FactorySound, held_notes_of_all_programs_lie_within_6_LU)
{
	double lo = 0;
	double hi = -200;
	std::string levels;
	for (ProgramCase const& c : program_arr)
	{
		const Wav w = render_warm(c._prog, "note 0 6 60 100\n", 6);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		const double lufs = plx_test::integrated_loudness(w);
		lo = std::min(lo, lufs);
		hi = std::max(hi, lufs);
		levels += std::string(c._name) + " " + std::to_string(lufs) + " LUFS\n";
	}
	EXPECT_LE(hi - lo, 6.0) << levels;
}

// A Varnix key changes the program, then the chord sounds on what it made of
// it: morphs toward each factory program, the two mildest mutations (amounts
// 1/9 and 2/9) and part mutations of the sound sources (oscillators, sub,
// noise, filter and amplifier, one after the other), each mutation the same
// from run to run. The chord stays under 0 dBFS on every program: a morph
// toward Init, whose sub alone once set all its bands' levels, played the
// organ's samples at +4 dBFS. Every key of both mutation modes is held to
// more below.
TEST_F(FactorySound, a_chord_on_a_morphed_or_mildly_mutated_program_stays_under_0_dBFS)
{
	// The Varnix keys where a fresh instance puts them: from MIDI note 12.
	constexpr int ZONE_BASE = 12;
	// The key is held while the morph toward what it made runs (0.6 s at
	// velocity 100, then the last writes); the chord follows, then all
	// sound off.
	constexpr double KEY_S = 0.8;
	constexpr double CHORD_S = 1.2;
	constexpr double CYCLE_S = 2.2;
	const struct
	{
		const char* _what;
		const char* _mode;
		std::vector<int> _key_list;
	} case_arr[] = {
		{ "morphed", "0", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
		{ "mutated", "5", { 0, 1, 0, 1 } },
		{ "part-mutated", "6", { 0, 1, 2, 3 } },
	};
	for (ProgramCase const& c : program_arr)
	{
		for (auto const& k : case_arr)
		{
			std::ostringstream score;
			for (size_t i = 0; i < k._key_list.size(); ++i)
			{
				const double t0 = double(i) * CYCLE_S;
				score << "note " << t0 << " " << KEY_S << " " << ZONE_BASE + k._key_list[i] << " 100\n";
				for (int key : chord_arr)
				{
					score << "note " << t0 + KEY_S << " " << CHORD_S << " " << key << " 100\n";
				}
				score << "cc " << t0 + CYCLE_S - 0.1 << " 120 0\n";
			}
			const double length_s = double(k._key_list.size()) * CYCLE_S;
			const Wav w = render(c._prog, score.str(), length_s, { "--varnix-mode", k._mode });
			ASSERT_EQ(w._nbr_chn, 2) << c._name << ", " << k._what;
			const long cycle = std::lround(CYCLE_S * w._rate);
			ASSERT_GE(w.frames(), cycle * long(k._key_list.size())) << c._name << ", " << k._what;
			for (size_t i = 0; i < k._key_list.size(); ++i)
			{
				double p = 0;
				for (long f = long(i) * cycle * 2; f < long(i + 1) * cycle * 2; ++f)
				{
					p = std::max(p, double(std::fabs(w._data[size_t(f)])));
				}
				EXPECT_LT(plx_test::to_db(p), 0.0) << c._name << ", " << k._what << " by key " << k._key_list[i];
				EXPECT_GT(plx_test::to_db(p), -40.0) << c._name << ", " << k._what << " by key " << k._key_list[i];
			}
		}
	}
}

namespace
{

// One zone key after another, each held while notes sound on what it made:
// the key goes down, the notes start when its morph is done (0.6 s at
// velocity 100), all sound stops before the key goes up.
constexpr double MUT_NOTES_S = 0.7;
constexpr double MUT_TAIL_S = 0.2;

struct MutScore
{
	const char* _what;
	// Start, length, key, velocity, from the notes' start.
	std::vector<PassageNote> _note_list;
	double _len_s;
};

// The chord for 0.8 s, and the passage's first bar and a half as sixteenths
// and eighths (1.5 s).
std::vector<MutScore> mut_scores()
{
	MutScore chord { "the chord", {}, 0.8 };
	for (int key : chord_arr)
	{
		chord._note_list.push_back({ 0, 768, key, 100 });
	}
	MutScore passage { "the passage", {}, 1.5 };
	for (PassageNote n : passage_notes())
	{
		n._tick -= PASSAGE_START;
		if (n._tick + n._len <= 1440)
		{
			passage._note_list.push_back(n);
		}
	}
	return { chord, passage };
}

// Ticks of the passage to seconds (480 a beat at 120 BPM).
double tick_s(int tick)
{
	return double(tick) / PASSAGE_TPQ * 0.5;
}

std::string mut_cycle(MutScore const& m, double t0, int zone_key)
{
	std::ostringstream score;
	const double end = t0 + MUT_NOTES_S + m._len_s + MUT_TAIL_S;
	if (zone_key >= 0)
	{
		score << "note " << t0 << " " << end - t0 << " " << zone_key << " 100\n";
	}
	for (PassageNote const& n : m._note_list)
	{
		score << "note " << t0 + MUT_NOTES_S + tick_s(n._tick) << " " << tick_s(n._len) << " " << n._key << " " << n._vel << "\n";
	}
	score << "cc " << end - 0.05 << " 120 0\n";
	return score.str();
}

double mut_cycle_s(MutScore const& m)
{
	return MUT_NOTES_S + m._len_s + MUT_TAIL_S + 0.1;
}

// Frames beg to end of a render, as a render of their own.
Wav slice(Wav const& w, long beg, long end)
{
	Wav part;
	part._rate = w._rate;
	part._nbr_chn = w._nbr_chn;
	end = std::min(end, w.frames());
	if (beg < end)
	{
		part._data.assign(w._data.begin() + beg * w._nbr_chn, w._data.begin() + end * w._nbr_chn);
	}
	return part;
}

}  // namespace

// Every zone key of a mutation mode (every amount, the re-morph, the capture
// and the return), one after another, each held while the chord or a short
// passage sounds on what it made: no peak reaches -1 dBFS, where the output's
// guard starts, and no key makes a program more than 3 LU louder than it
// plays the same notes, unless it stays within the loudness of the loudest
// factory program playing them. Mutate's key 16 played the chord on Sub Bass
// at +15 dBFS and 24 LU over the program, key 17 the passage on Bell Choir
// with bursts of +23 dBFS: the check that voices a mutation did not count
// the bands' gains, their LFOs and envelopes, nor the ring modulation that
// grows with every voice.
class FactoryMutation : public FactorySound
{
protected:
	void check_mode(const char* mode)
	{
		constexpr int ZONE_BASE = 12;
		for (MutScore const& m : mut_scores())
		{
			const double cycle_s = mut_cycle_s(m);
			double lufs_arr[std::size(program_arr)];
			double loudest = -200;
			for (ProgramCase const& c : program_arr)
			{
				const Wav w = render(c._prog, mut_cycle(m, 0, -1), cycle_s, { "--varnix-mode", mode });
				ASSERT_EQ(w._nbr_chn, 2) << c._name;
				lufs_arr[c._prog] = plx_test::integrated_loudness(notes_of(w, m, 0));
				loudest = std::max(loudest, lufs_arr[c._prog]);
			}
			for (ProgramCase const& c : program_arr)
			{
				std::string score;
				for (int k = 0; k < 12; ++k)
				{
					score += mut_cycle(m, k * cycle_s, ZONE_BASE + k);
				}
				const Wav w = render(c._prog, score, 12 * cycle_s, { "--varnix-mode", mode });
				ASSERT_EQ(w._nbr_chn, 2) << c._name;
				const double limit = std::max(lufs_arr[c._prog] + 3, loudest);
				for (int k = 0; k < 12; ++k)
				{
					const double t0 = k * cycle_s;
					const std::string what = std::string(c._name) + ", " + m._what + ", key " + std::to_string(ZONE_BASE + k);
					EXPECT_LT(peak_db(cycle_of(w, m, t0)), -1.0) << what;
					EXPECT_LE(plx_test::integrated_loudness(notes_of(w, m, t0)), limit)
						<< what << " (the program: " << lufs_arr[c._prog] << " LUFS)";
				}
			}
		}
	}

	// The cycle from t0: all of it, or its notes until the sound stops.
	static Wav cycle_of(Wav const& w, MutScore const& m, double t0)
	{
		return slice(w, std::lround(t0 * w._rate), std::lround((t0 + mut_cycle_s(m)) * w._rate));
	}

	static Wav notes_of(Wav const& w, MutScore const& m, double t0)
	{
		const double beg = t0 + MUT_NOTES_S;
		return slice(w, std::lround(beg * w._rate), std::lround((beg + m._len_s + MUT_TAIL_S - 0.05) * w._rate));
	}
};

TEST_F(FactoryMutation, no_key_of_mutate_plays_over_the_programs_level)
{
	check_mode("5");
}

TEST_F(FactoryMutation, no_key_of_part_mutation_plays_over_the_programs_level)
{
	check_mode("6");
}

// The morphing modes take the sound to another program of the bank, whose
// parameters then play the samples the program started from: Breath Flute's
// on Bell Keys' bell played the chord at -13.5 LUFS, 6.4 LU over Bell Keys'
// own and 3 over the loudest program's, while the check weighed no sample.
TEST_F(FactoryMutation, no_key_of_morphing_plays_over_the_programs_level)
{
	check_mode("0");
}

TEST_F(FactoryMutation, no_key_of_morphing_back_and_forth_plays_over_the_programs_level)
{
	check_mode("1");
}

// A zone key of Mutate held for a second, or tapped, then released, and the
// chord half a second after: the chord sounds on what the key made, under
// -1 dBFS and no more than 3 LU over the program's own chord, unless within
// the loudest factory program's. Held, key 16 burst to +19 dBFS on Sub Bass
// and its chord played 24 LU over the program's; tapped for 0.1 s, the key
// made another mutation, and Glass Pluck's chord peaked at +5.9 dBFS.
TEST_F(FactoryMutation, a_zone_key_held_or_tapped_before_the_chord_keeps_the_programs_level)
{
	constexpr int ZONE_KEY = 16;
	constexpr double CHORD_S = 1.5;
	constexpr double END_S = 3.5;
	std::string chord;
	for (int key : chord_arr)
	{
		chord += note_at(CHORD_S, END_S - CHORD_S - 0.2, key, 100);
	}
	const std::vector<std::string> mode { "--varnix-mode", "5" };
	double lufs_arr[std::size(program_arr)];
	double loudest = -200;
	for (ProgramCase const& c : program_arr)
	{
		const Wav w = render(c._prog, chord, END_S, mode);
		ASSERT_EQ(w._nbr_chn, 2) << c._name;
		lufs_arr[c._prog] = plx_test::integrated_loudness(slice(w, std::lround(CHORD_S * w._rate), w.frames()));
		loudest = std::max(loudest, lufs_arr[c._prog]);
	}
	for (ProgramCase const& c : program_arr)
	{
		for (double hold_s : { 1.0, 0.1 })
		{
			const Wav w = render(c._prog, note_at(0, hold_s, ZONE_KEY, 100) + chord, END_S, mode);
			ASSERT_EQ(w._nbr_chn, 2) << c._name;
			const std::string what = std::string(c._name) + ", key held " + std::to_string(hold_s) + " s";
			EXPECT_LT(peak_db(w), -1.0) << what;
			EXPECT_LE(plx_test::integrated_loudness(slice(w, std::lround(CHORD_S * w._rate), w.frames())),
			          std::max(lufs_arr[c._prog] + 3, loudest))
				<< what << " (the program: " << lufs_arr[c._prog] << " LUFS)";
		}
	}
}
