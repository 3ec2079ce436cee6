// Cost of the controller map's lookups (a MIDI controller to its parameter on
// the MIDI thread; a parameter to its controller for MIDI out) and of one
// block of MIDI out through the packet queue.
#include "mppi/midi/MidiCtrlMap.h"
#include "mppi/vst2linux/Vst2MidiOut.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The synthesizer's default map: every parameter on the NRPN of its index.
std::unique_ptr<mppi::MidiCtrlMap> make_map(int nbr_param)
{
	auto map_uptr = std::make_unique<mppi::MidiCtrlMap>();
	for (int p = 0; p < nbr_param; ++p)
	{
		map_uptr->associate(p, (99L << 16) + p);
	}
	return map_uptr;
}

}  // namespace

static void ctrl_map_find_param(benchmark::State& state)
{
	const auto map_uptr = make_map(4864);
	long nrpn = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(map_uptr->find_param((99L << 16) + nrpn));
		nrpn = (nrpn + 97) & 16383;
	}
}
BENCHMARK(ctrl_map_find_param);

// range(0): the parameter index; from 16384 on the reverse table has no
// entry and the slots are searched.
static void ctrl_map_find_ctrl(benchmark::State& state)
{
	const auto map_uptr = make_map(1216);
	const int param = int(state.range(0));
	map_uptr->associate(param, 101L << 16);
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(map_uptr->find_ctrl(param));
	}
}
BENCHMARK(ctrl_map_find_ctrl)->Arg(300)->Arg(20000);

// range(0) packets queued, then the block start that hands them to the host.
static void midi_out_block(benchmark::State& state)
{
	auto out_uptr = std::make_unique<mppi::Vst2MidiOut>();
	out_uptr->init();
	out_uptr->connect();
	const int nbr = int(state.range(0));
	for (auto _ : state)
	{
		for (int k = 0; k < nbr; ++k)
		{
			out_uptr->enqueue_event(0xB0, k & 127, 64, 0);
		}
		out_uptr->process_pre();
	}
	state.SetItemsProcessed(state.iterations() * nbr);
}
BENCHMARK(midi_out_block)->Arg(4)->Arg(64);
