// Cost of one host block through the time-stamped MIDI queue and of one voice
// allocation with every voice busy (the worst case: two passes).
#include "mppi/midi/MidiReceiverAsync2Sync.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/midi/SVoiceAllocAlgoStealLast.h"
#include "mppi/midi/SVoiceAllocator.h"
#include "mppi/midi/SVoiceEvalInterface.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

// Adds up the note numbers of the note-ons delivered to it, which gives the benchmark a result to
// read after the loop.
class Sink : public mppi::MidiReceiverSyncInterface
{
public:
	long _sum = 0;

private:
	int do_send_midi_note_on(int, int note, float, float, float, bool) override { _sum += note; return 1; }
};

// Stays active with its key released whatever the allocator does, so no voice becomes free between
// iterations and each allocation faces the same pool.
class BusyVoice : public mppi::SVoiceEvalInterface
{
public:
	bool is_active() const override { return true; }
	bool is_key_on() const override { return false; }
	float _activity = 0.5f;

private:
	float do_evaluate_activity() override { return _activity; }
};

}  // namespace

// 512 samples with range(0) note-ons spread over the block, stamped backwards.
static void midi_queue_block(benchmark::State& state)
{
	mppi::MidiReceiverAsync2Sync<64> queue;
	Sink sink;
	queue.add_receiver(sink);
	const long nbr_events = state.range(0);
	for (auto _ : state)
	{
		for (long i = 0; i < nbr_events; ++i)
		{
			// With 16 events the stamps run 511, 479, down to 31: equal steps, latest first, so
			// the sending order is the reverse of the time order.
			queue.set_time_stamp(511 - i * 512 / nbr_events);
			queue.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true);
		}
		long rendered = 0;
		queue.process_block(512, [&rendered] (long, long len) { rendered += len; });
		benchmark::DoNotOptimize(rendered);
	}
	benchmark::DoNotOptimize(sink._sum);
}
BENCHMARK(midi_queue_block)->Arg(1)->Arg(16)->Arg(64);

static void voice_steal_32(benchmark::State& state)
{
	std::array<BusyVoice, 32> voices;
	for (size_t i = 0; i < voices.size(); ++i)
	{
		// As 7 and 32 share no factor, the 32 activities are distinct: voice 0 gets 0, voice 1
		// 0.07, voice 5 0.03 and voice 9 the highest, 0.31.
		voices[i]._activity = float((i * 7) % 32) * 0.01f;
	}
	mppi::SVoiceAllocAlgoStealLast algo;
	mppi::SVoiceAllocator alloc(32, algo);
	for (int i = 0; i < 32; ++i)
	{
		alloc.set_voice(i, voices[size_t(i)]);
	}
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(alloc.allocate_voice());
	}
}
BENCHMARK(voice_steal_32);
