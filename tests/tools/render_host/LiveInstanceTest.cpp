// The built plug-in loaded in this process and driven as hosts drive a live
// instance over a long session: the rate changed after notes have played, a
// rate it does not support, a saved state given to another instance.

#include "PluginInstance.h"
#include "MidiScore.h"
#include "SoundMeasure.h"
#include "TestPaths.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using render_host::PluginInstance;
using render_host::ScoreEvent;
using namespace mppi::vst2;

namespace
{

constexpr int LIVE_BLOCK = 256;
// A3, 220 Hz.
constexpr int LIVE_KEY = 57;
constexpr double LIVE_FREQ = 220;
// Plays its oscillators in crossfading sync, the way that kept its rate.
constexpr int LIVE_PROG = 0;

ScoreEvent live_ev(uint8_t status, uint8_t data1, uint8_t data2)
{
	return ScoreEvent { 0, { status, data1, data2 }, 3 };
}

// Events at the start of the block they name.
typedef std::vector<std::pair<int, ScoreEvent>> LiveScore;

class LiveHost
{
public:
	void open(double rate, int prog)
	{
		std::string err;
		ASSERT_TRUE(_plugin.load(PLX_BUNDLE, err)) << err;
		_plugin.start(rate, LIVE_BLOCK, 120);
		_plugin.dispatch(EffOpcode_SET_PROGRAM, 0, prog);
		_plugin.preroll(0.5);
		_buf.assign(2, std::vector<float>(LIVE_BLOCK, 0.0f));
		_ptr = { _buf[0].data(), _buf[1].data() };
	}

	// The channels summed, over the seconds at the rate.
	std::vector<double> play(double rate, double seconds, LiveScore const& score = {})
	{
		std::vector<double> mono;
		const int nbr_block = int(std::ceil(seconds * rate / LIVE_BLOCK));
		for (int b = 0; b < nbr_block; ++b)
		{
			std::vector<ScoreEvent> ev_arr;
			for (auto const& e : score)
			{
				if (e.first == b)
				{
					ev_arr.push_back(e.second);
				}
			}
			_plugin.process(ev_arr.data(), int(ev_arr.size()), std::vector<int>(ev_arr.size(), 0), _ptr.data(), _ptr.data(), LIVE_BLOCK);
			for (int i = 0; i < LIVE_BLOCK; ++i)
			{
				mono.push_back(0.5 * (double(_buf[0][size_t(i)]) + double(_buf[1][size_t(i)])));
			}
		}
		return mono;
	}

	PluginInstance _plugin;

private:
	std::vector<std::vector<float>> _buf;
	std::vector<float*> _ptr;
};

struct NoteMeasure
{
	double _freq;
	double _db;
	double _centroid;
};

// A3 held from the first block: its pitch and level once it has settled.
NoteMeasure play_note(LiveHost& host, double rate)
{
	const std::vector<double> m = host.play(rate, 1.4, { { 0, live_ev(0x90, LIVE_KEY, 100) } });
	const long beg = long(0.3 * rate);
	NoteMeasure res;
	// The same resolution in hertz at every rate.
	long n = 16384;
	while (double(n) < 0.37 * rate)
	{
		n *= 2;
	}
	res._freq = plx_test::peak_freq(m, beg, n, int(rate), 100, 400);
	res._db = plx_test::to_db(plx_test::rms(m, beg, beg + long(0.5 * rate)));
	res._centroid = plx_test::spectral_centroid(m, beg, n, int(rate));
	host.play(rate, 0.1, { { 0, live_ev(0x80, LIVE_KEY, 0) } });
	return res;
}

double peak_of(std::vector<double> const& m)
{
	return plx_test::peak(m, 0, long(m.size()));
}

}  // namespace

// A host switches the rate of an instance that has played, as every host
// does when the user changes the audio interface or the project's rate: the
// instance plays as a new one opened at that rate, in pitch, level and tone,
// after any sequence of changes (the reference gets the same suspend and
// resume, which starts its modulators at the same point).
TEST(LiveInstance, after_rate_changes_it_plays_as_a_new_instance_opened_at_that_rate)
{
	struct Case
	{
		std::vector<double> _rates;
	};
	const Case case_arr[] = {
		{ { 48000 } }, { { 88200 } }, { { 96000 } }, { { 192000 } },
		{ { 96000, 44100 } }, { { 48000, 48000 } }, { { 22050, 176400 } },
	};
	for (Case const& c : case_arr)
	{
		const double rate = c._rates.back();
		SCOPED_TRACE("last rate " + std::to_string(rate) + " after " + std::to_string(c._rates.size()) + " changes");
		LiveHost fresh;
		fresh.open(rate, LIVE_PROG);
		fresh._plugin.change_sample_rate(rate);
		fresh.play(rate, 0.3);
		const NoteMeasure ref = play_note(fresh, rate);
		ASSERT_NEAR(plx_test::cents(ref._freq, LIVE_FREQ), 0, 10);

		LiveHost live;
		live.open(44100, LIVE_PROG);
		double cur = 44100;
		for (double r : c._rates)
		{
			play_note(live, cur);
			live._plugin.change_sample_rate(r);
			// A program set again at the new rate changes nothing.
			live._plugin.dispatch(EffOpcode_SET_PROGRAM, 0, LIVE_PROG);
			cur = r;
		}
		live.play(rate, 0.3);
		const NoteMeasure got = play_note(live, rate);
		EXPECT_NEAR(plx_test::cents(got._freq, ref._freq), 0, 1);
		EXPECT_NEAR(got._db, ref._db, 0.5);
		// The crossfades' restarts and the bands' filters follow the rate.
		EXPECT_NEAR(got._centroid / ref._centroid, 1, 0.02);
	}
}

// Under the lowest rate the engine supports its filters sound on their own:
// such a rate is refused where the host sees it (the dispatcher answers -1),
// the instance stays silent, with or without notes, and plays again at its
// former level once the host comes back to a rate in range.
TEST(LiveInstance, a_rate_below_the_supported_range_is_refused_and_stays_silent)
{
	LiveHost ref;
	ref.open(44100, LIVE_PROG);
	const NoteMeasure normal = play_note(ref, 44100);
	for (double rate : { 22050.0, 32000.0, 40000.0 })
	{
		SCOPED_TRACE(rate);
		LiveHost host;
		host.open(44100, LIVE_PROG);
		EXPECT_EQ(host._plugin.dispatch(EffOpcode_MAINS_CHANGED, 0, 0), 0);
		EXPECT_EQ(host._plugin.dispatch(EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, float(rate)), -1);
		host._plugin.dispatch(EffOpcode_MAINS_CHANGED, 0, 1);
		EXPECT_EQ(peak_of(host.play(rate, 0.5)), 0.0);
		EXPECT_EQ(peak_of(host.play(rate, 0.5, { { 0, live_ev(0x90, LIVE_KEY, 100) } })), 0.0);
		host.play(rate, 0.1, { { 0, live_ev(0x80, LIVE_KEY, 0) } });
		host._plugin.change_sample_rate(44100);
		const NoteMeasure back = play_note(host, 44100);
		EXPECT_NEAR(plx_test::cents(back._freq, normal._freq), 0, 1);
		EXPECT_NEAR(back._db, normal._db, 0.5);
	}
}

// A host stores a song by giving the saved state to a new instance and
// reading it back, often after the instance has run: what it reads is what
// it set, whether blocks ran in between or not, with running LFOs.
TEST(LiveInstance, a_state_set_and_read_back_is_the_state_that_was_set)
{
	LiveHost first;
	first.open(44100, LIVE_PROG);
	first.play(44100, 1.0, { { 0, live_ev(0x90, 48, 100) }, { 0, live_ev(0x90, 60, 100) } });
	const std::vector<unsigned char> saved = first._plugin.get_state();
	ASSERT_FALSE(saved.empty());

	LiveHost second;
	second.open(44100, 3);
	for (int nbr_block : { 0, 1, 200 })
	{
		SCOPED_TRACE(nbr_block);
		ASSERT_TRUE(second._plugin.set_state(saved));
		second.play(44100, double(nbr_block * LIVE_BLOCK) / 44100, { { 0, live_ev(0x90, 64, 100) } });
		const std::vector<unsigned char> back = second._plugin.get_state();
		ASSERT_EQ(back.size(), saved.size());
		const auto diff = std::mismatch(back.begin(), back.end(), saved.begin());
		EXPECT_TRUE(diff.first == back.end()) << "first difference at byte " << (diff.first - back.begin());
		second.play(44100, 0.1, { { 0, live_ev(0xB0, 123, 0) } });
	}
}

// A host changes the program while a chord is held, as a song's program
// changes under a pad do: the new program's samples replace those the held
// voices play. Nothing is louder than the two programs themselves play the
// chord (at most 1 dB over the louder), for the changes that rang out at up
// to four times that before.
TEST(LiveInstance, a_program_change_under_a_held_chord_is_no_louder_than_the_programs)
{
	const LiveScore chord = { { 0, live_ev(0x90, 48, 100) }, { 0, live_ev(0x90, 60, 100) }, { 0, live_ev(0x90, 64, 100) },
	                          { 0, live_ev(0x90, 67, 100) } };
	const LiveScore all_off = { { 0, live_ev(0xB0, 123, 0) } };
	LiveHost host;
	host.open(44100, 0);
	auto play_program = [&host, &chord, &all_off] (int prog) {
		host._plugin.dispatch(EffOpcode_SET_PROGRAM, 0, prog);
		host._plugin.preroll(0.3);
		const double pk = peak_of(host.play(44100, 1.0, chord));
		host.play(44100, 2.0, all_off);
		return pk;
	};
	const std::pair<int, int> change_arr[] = { { 11, 9 }, { 11, 6 }, { 11, 3 }, { 6, 7 }, { 9, 10 }, { 9, 11 }, { 6, 11 } };
	for (auto const& c : change_arr)
	{
		SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.second));
		const double own = std::max(play_program(c.first), play_program(c.second));
		ASSERT_GT(own, 0.01);
		host._plugin.dispatch(EffOpcode_SET_PROGRAM, 0, c.first);
		host._plugin.preroll(0.3);
		host.play(44100, 0.5, chord);
		host._plugin.dispatch(EffOpcode_SET_PROGRAM, 0, c.second);
		EXPECT_LE(plx_test::to_db(peak_of(host.play(44100, 0.6)) / own), 1.0);
		host.play(44100, 2.0, all_off);
	}
}

// A long session in a host that keeps its own floating-point settings (round
// towards zero, no flush of denormals): blocks of every size from 1 to 8192
// frames, suspend and resume under held notes. The audio stays finite and
// sounds again after each resume, and every call hands the host back the
// control bits it had.
TEST(LiveInstance, any_block_size_and_suspends_under_notes_leave_the_hosts_control_bits_as_they_were)
{
	LiveHost host;
	host.open(44100, LIVE_PROG);
	const unsigned int saved = _mm_getcsr();
	const unsigned int mine = (saved & ~(0x8040u | 0x6000u)) | 0x6000u;
	_mm_setcsr(mine);
	std::vector<float> left(8192), right(8192);
	float* out[] = { left.data(), right.data() };
	int nbr_bad = 0;
	unsigned int seen = mine;
	const ScoreEvent chord[] = { live_ev(0x90, 48, 100), live_ev(0x90, 55, 100), live_ev(0x90, 64, 100) };
	for (int round = 0; round < 3; ++round)
	{
		host._plugin.process(chord, 3, { 0, 0, 0 }, out, out, 64);
		double peak = 0;
		for (int len : { 1, 2, 3, 63, 64, 65, 127, 500, 1024, 4096, 8192, 7 })
		{
			host._plugin.process(nullptr, 0, {}, out, out, len);
			seen = (_mm_getcsr() != mine) ? _mm_getcsr() : seen;
			for (int i = 0; i < len; ++i)
			{
				nbr_bad += (std::isfinite(left[size_t(i)]) && std::isfinite(right[size_t(i)])) ? 0 : 1;
				peak = std::max(peak, double(std::fabs(left[size_t(i)])));
			}
		}
		EXPECT_GT(peak, 1e-3) << round;
		host._plugin.dispatch(EffOpcode_MAINS_CHANGED, 0, 0);
		seen = (_mm_getcsr() != mine) ? _mm_getcsr() : seen;
		host._plugin.dispatch(EffOpcode_MAINS_CHANGED, 0, 1);
		seen = (_mm_getcsr() != mine) ? _mm_getcsr() : seen;
	}
	_mm_setcsr(saved);
	EXPECT_EQ(nbr_bad, 0);
	EXPECT_EQ(seen, mine);
}
