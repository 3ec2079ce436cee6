// Audio-thread cost of a zone-key press on the built plug-in, loaded as a
// host loads it: program 0, the Varnix mode given, 0 or 32 held notes, 44.1
// kHz, fixed host blocks. Each press is one of the zone keys 12 to 23 in turn,
// held a quarter second, released, then the sound settles before the next.
//   press_clock/M/B/N: mode M, block B, N held notes; 48 presses. Reports the
//     worst and median press block, block of the 3 after it, key-up block or
//     block of the 3 after it, plain block of the 4 before a press and held
//     block of the 4 before a key-up (the monotonic clock, as hosts time
//     their audio calls), against the period, and how many of them overran
//     it. Run it on one pinned core (taskset -c K).
//   press_cg/M/B/N: 12 presses, for instruction counts: each press block runs
//     inside press_block(), the 4 blocks before it inside plain_block(), the 3
//     after it inside next_block(), the 4 blocks before the key-up inside
//     held_block(), the key-up block and the 3 after it inside
//     release_block() (bench/varnix_press_callgrind.sh).
//   press_cg/M/B/N/K: as press_cg/M/B/N with K mutation keys (zone keys 12 to
//     20) in turn: K - 1 more keys in the press block for K = 9, one more in
//     the block after it for K = 2, all released together. K = 0: one
//     mutation key, then the capture key (zone key 22) in the block after it,
//     while the mutation is pending.
// PLX_BENCH_BUNDLE names another bundle to load instead of this build's.

#include "PluginInstance.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DUMP_COUNT(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define DUMP_COUNT(name)
#endif

namespace
{

constexpr double FS = 44100;
constexpr int ZONE_KEY_FIRST = 12;
constexpr int NBR_ZONE_KEYS = 12;
constexpr double HOLD_S = 0.25;
// Blocks measured before a press, from it on and from the key-up on: at
// the smallest block, one tick of the engine's 64-sample grid.
constexpr int NBR_PLAIN = 4;
// Longer than any morph a zone key starts at velocity 100.
constexpr double SETTLE_S = 1.5;

double clock_now()
{
	timespec ts {};
	::clock_gettime(CLOCK_MONOTONIC, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class Session
{
public:
	Session(int mode, int block, int nbr_notes)
	:	_block(block)
	,	_buf(2 * size_t(block), 0.0f)
	{
		std::string err_msg;
		// Another build's bundle, to compare two builds in one run.
		char const* const other_ptr = std::getenv("PLX_BENCH_BUNDLE");
		if (! _plugin.load((other_ptr != nullptr) ? other_ptr : PLX_BUNDLE, err_msg))
		{
			std::fprintf(stderr, "varnix_press_bench: %s\n", err_msg.c_str());
			std::abort();
		}
		_plugin.set_process_level(mppi::vst2::ProcessLevel_REALTIME);
		_plugin.start(FS, block, 120);
		std::vector<unsigned char> state = _plugin.get_state();
		if (! set_mode(state, mode) || ! _plugin.restore_state(state))
		{
			std::fprintf(stderr, "varnix_press_bench: no Varnix settings in the state\n");
			std::abort();
		}
		_plugin.dispatch(mppi::vst2::EffOpcode_SET_PROGRAM, 0, 0);
		_arr[0] = _buf.data();
		_arr[1] = _buf.data() + block;
		_nbr_notes = nbr_notes;
	}

	// On the audio thread, before the presses.
	void begin()
	{
		// The background part brings the samples in meanwhile.
		_plugin.preroll(1.0);
		for (int v = 0; v < _nbr_notes; ++v)
		{
			send(0x90, 36 + 2 * v, 100);
		}
		run(SETTLE_S);
	}

	~Session() { _plugin.close(); }

	int nbr_blocks(double s) const { return std::max(1, int(s * FS / _block)); }
	double period_s() const { return _block / FS; }

	void send(int status, int key, int velo)
	{
		_ev_arr.push_back(mppi::vst2::VstMidiEvent {});
		mppi::vst2::VstMidiEvent& m = _ev_arr.back();
		m.type = mppi::vst2::EventType_MIDI;
		m.byteSize = int32_t(sizeof(m) - 8);
		m.deltaFrames = 0;
		m.midiData[0] = char(status);
		m.midiData[1] = char(key);
		m.midiData[2] = char(velo);
	}

	// What a host's audio thread does for one block: the block's events,
	// then the audio.
	void block()
	{
		if (! _ev_arr.empty())
		{
			const size_t head = offsetof(mppi::vst2::VstEvents, events);
			_list_buf.assign(head + _ev_arr.size() * sizeof(void*), 0);
			auto* list_ptr = reinterpret_cast<mppi::vst2::VstEvents*>(_list_buf.data());
			list_ptr->numEvents = int32_t(_ev_arr.size());
			auto** ptr_arr = reinterpret_cast<mppi::vst2::VstEvent**>(_list_buf.data() + head);
			for (size_t k = 0; k < _ev_arr.size(); ++k)
			{
				ptr_arr[k] = reinterpret_cast<mppi::vst2::VstEvent*>(&_ev_arr[k]);
			}
			_plugin.dispatch(mppi::vst2::EffOpcode_PROCESS_EVENTS, 0, 0, list_ptr);
		}
		mppi::vst2::AEffect* eff_ptr = _plugin.effect();
		eff_ptr->processReplacing(eff_ptr, nullptr, _arr, _block);
		_ev_arr.clear();
	}

	void run(double s)
	{
		for (int b = nbr_blocks(s); b > 0; --b)
		{
			block();
		}
	}

private:
	// The mode is a big-endian 16-bit field 8 bytes into the Varnix chunk.
	static bool set_mode(std::vector<unsigned char>& state, int mode)
	{
		size_t pos = 0;
		while (state.size() - pos >= 8)
		{
			const size_t len = (size_t(state[pos + 4]) << 24) | (size_t(state[pos + 5]) << 16) | (size_t(state[pos + 6]) << 8) | size_t(state[pos + 7]);
			if (len > state.size() - pos - 8)
			{
				return false;
			}
			if (std::string(reinterpret_cast<char const*>(&state[pos]), 4) == "Varn")
			{
				if (len < 10)
				{
					return false;
				}
				state[pos + 16] = uint8_t(mode >> 8);
				state[pos + 17] = uint8_t(mode & 0xFF);
				return true;
			}
			pos += 8 + len;
		}
		return false;
	}

	render_host::PluginInstance _plugin;
	int _block;
	int _nbr_notes = 0;
	std::vector<float> _buf;
	float* _arr[2] {};
	std::vector<mppi::vst2::VstMidiEvent> _ev_arr;
	std::vector<unsigned char> _list_buf;
};

// Kept out of line so callgrind can collect each kind of block alone; under
// callgrind each one's count is written out on its own, named for the kind.
[[gnu::noinline]] void plain_block(Session& s) { s.block(); DUMP_COUNT("plain"); }
[[gnu::noinline]] void press_block(Session& s) { s.block(); DUMP_COUNT("press"); }
[[gnu::noinline]] void next_block(Session& s) { s.block(); DUMP_COUNT("next"); }
[[gnu::noinline]] void held_block(Session& s) { s.block(); DUMP_COUNT("held"); }
[[gnu::noinline]] void release_block(Session& s) { s.block(); DUMP_COUNT("keyup"); }

double timed_block(Session& s, void (*fnc)(Session&))
{
	const double t0 = clock_now();
	fnc(s);
	return clock_now() - t0;
}

struct Figures
{
	std::vector<double> plain;
	std::vector<double> press;
	std::vector<double> next;
	std::vector<double> held;
	std::vector<double> release;
};

constexpr int NBR_MUT_KEYS = 9;
constexpr int KEY_CAPTURE = 10;
// A mutation key, then the capture key in the next block.
constexpr int KEYS_THEN_CAPTURE = 0;

// The keys of press p: one of the twelve, or nbr_keys mutation keys in turn.
int press_key(int p, int k, int nbr_keys)
{
	if (nbr_keys == KEYS_THEN_CAPTURE)
	{
		return ZONE_KEY_FIRST + ((k == 0) ? p % NBR_MUT_KEYS : KEY_CAPTURE);
	}
	return (nbr_keys <= 1) ? ZONE_KEY_FIRST + p % NBR_ZONE_KEYS : ZONE_KEY_FIRST + (p + k) % NBR_MUT_KEYS;
}

// Keys of one press, the capture among them.
int nbr_press_keys(int nbr_keys)
{
	return (nbr_keys == KEYS_THEN_CAPTURE) ? 2 : std::max(nbr_keys, 1);
}

void play_on_audio_thread(Session& s, int nbr_presses, int nbr_keys, Figures& fig)
{
	s.begin();
	for (int p = 0; p < nbr_presses; ++p)
	{
		const int key = press_key(p, 0, nbr_keys);
		// The sound's own cost moves from block to block (oscillator
		// cross-fades, the tick grid): the blocks before the press show how
		// far.
		for (int b = 0; b < NBR_PLAIN; ++b)
		{
			fig.plain.push_back(timed_block(s, plain_block));
		}
		s.send(0x90, key, 100);
		// Keys together come in the press block, a second key in the next.
		for (int k = 1; k < nbr_keys && nbr_keys > 2; ++k)
		{
			s.send(0x90, press_key(p, k, nbr_keys), 100);
		}
		fig.press.push_back(timed_block(s, press_block));
		for (int b = 1; b < NBR_PLAIN; ++b)
		{
			if (b == 1 && (nbr_keys == 2 || nbr_keys == KEYS_THEN_CAPTURE))
			{
				s.send(0x90, press_key(p, 1, nbr_keys), 100);
			}
			fig.next.push_back(timed_block(s, next_block));
		}
		// A morph that runs meanwhile moves the sound's cost: the key-up
		// is measured against the blocks just before it.
		s.run(HOLD_S);
		for (int b = 0; b < NBR_PLAIN; ++b)
		{
			fig.held.push_back(timed_block(s, held_block));
		}
		for (int k = 0; k < nbr_press_keys(nbr_keys); ++k)
		{
			s.send(0x80, press_key(p, k, nbr_keys), 0);
		}
		for (int b = 0; b < NBR_PLAIN; ++b)
		{
			fig.release.push_back(timed_block(s, release_block));
		}
		s.run(SETTLE_S);
	}
}

// Audio calls come from a thread of their own, as in a host: the editor
// part tells its own thread from the audio thread.
void play_presses(Session& s, int nbr_presses, int nbr_keys, Figures& fig)
{
	std::thread audio([&s, nbr_presses, nbr_keys, &fig] { play_on_audio_thread(s, nbr_presses, nbr_keys, fig); });
	audio.join();
}

void report(benchmark::State& state, std::vector<double> v, char const* name, double period_s)
{
	std::sort(v.begin(), v.end());
	const long over = long(v.end() - std::upper_bound(v.begin(), v.end(), period_s));
	state.counters[std::string(name) + "_max_us"] = v.back() * 1e6;
	state.counters[std::string(name) + "_med_us"] = v[v.size() / 2] * 1e6;
	state.counters[std::string(name) + "_over"] = double(over);
}

void press_clock(benchmark::State& state)
{
	Session s(int(state.range(0)), int(state.range(1)), int(state.range(2)));
	Figures fig;
	for (auto _ : state)
	{
		play_presses(s, 48, 1, fig);
	}
	state.counters["period_us"] = s.period_s() * 1e6;
	report(state, fig.plain, "plain", s.period_s());
	report(state, fig.press, "press", s.period_s());
	report(state, fig.next, "next", s.period_s());
	report(state, fig.held, "held", s.period_s());
	report(state, fig.release, "keyup", s.period_s());
}

void press_cg(benchmark::State& state)
{
	Session s(int(state.range(0)), int(state.range(1)), int(state.range(2)));
	Figures fig;
	for (auto _ : state)
	{
		play_presses(s, NBR_ZONE_KEYS, 1, fig);
	}
}

void press_cg_keys(benchmark::State& state)
{
	Session s(int(state.range(0)), int(state.range(1)), int(state.range(2)));
	Figures fig;
	for (auto _ : state)
	{
		play_presses(s, NBR_ZONE_KEYS, int(state.range(3)), fig);
	}
}

void every_case(benchmark::internal::Benchmark* b)
{
	for (int mode = 0; mode <= 6; ++mode)
	{
		for (int block : { 16, 32, 64, 512 })
		{
			for (int notes : { 0, 32 })
			{
				b->Args({ mode, block, notes });
			}
		}
	}
}

// Mutation keys in turn, in the two mutation modes.
void keys_in_turn_case(benchmark::internal::Benchmark* b)
{
	for (int mode : { 5, 6 })
	{
		for (int block : { 16, 32, 64, 512 })
		{
			for (int notes : { 0, 32 })
			{
				for (int keys : { 2, 9, KEYS_THEN_CAPTURE })
				{
					b->Args({ mode, block, notes, keys });
				}
			}
		}
	}
}

BENCHMARK(press_clock)->Apply(every_case)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(press_cg)->Apply(every_case)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(press_cg_keys)->Name("press_cg")->Apply(keys_in_turn_case)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
