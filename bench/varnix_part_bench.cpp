// Audio-thread cost of the Varnix part per 64-sample tick: the key lights
// fading, and the settings, idle or applying a change to the manager.
// Fixed iteration counts (200 and 600) let callgrind count instructions per
// tick: the difference of the two runs divided by 400.
#include "mppi/varnix/VarnLedMgr.h"

#include "lib/mppi/support/VarnStubs.h"

#include <benchmark/benchmark.h>

namespace
{

// A fade long enough never to end.
void led_fade_tick(benchmark::State& state)
{
	mppi::VarnLedMgr<12> led;
	led.init();
	led.set_sample_freq(44100);
	led.activate(true);
	led.tick(64);
	led.morph_to(5, 1e4f);
	for (auto _ : state)
	{
		led.tick(64);
	}
	benchmark::DoNotOptimize(led.get_key_led_value(5));
}
BENCHMARK(led_fade_tick)->Iterations(200);
BENCHMARK(led_fade_tick)->Iterations(600);
BENCHMARK(led_fade_tick);

// state.range(0): 0 nothing changed, 1 a setting changed before every tick.
void part_tick(benchmark::State& state)
{
	plx_test::VarnNamesMgr mgr;
	plx_test::VarnDspStub dsp;
	dsp.init_varn(mgr, 1, false);
	dsp.set_sample_freq_varn(44100);
	dsp.use_led_mgr().activate(true);
	const bool change = (state.range(0) != 0);
	for (auto _ : state)
	{
		if (change)
		{
			dsp.update_tempo_varn();
		}
		dsp.tick_varn(64);
	}
	benchmark::DoNotOptimize(mgr._mode);
	dsp.restore_varn();
}
BENCHMARK(part_tick)->Arg(0)->Iterations(200);
BENCHMARK(part_tick)->Arg(0)->Iterations(600);
BENCHMARK(part_tick)->Arg(1)->Iterations(200);
BENCHMARK(part_tick)->Arg(1)->Iterations(600);
BENCHMARK(part_tick)->Arg(0);
BENCHMARK(part_tick)->Arg(1);

}  // namespace
