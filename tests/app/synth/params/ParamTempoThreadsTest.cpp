#include "synth/params/ParamTempo.h"

#include "mppi/params/TimeUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The main thread learns whether the host supplies the tempo while the audio
// thread asks: the reader sees each value whole and ends on the newest.
TEST(ParamTempoThreads, the_host_tempo_flag_crosses_threads)
{
	mppi::TimeUnit unit;
	ParamTempo tempo;
	tempo.init(120, 0, unit);
	std::atomic<bool> done { false };
	std::thread audio([&] {
		bool seen = false;
		while (! done.load(std::memory_order_acquire))
		{
			seen = tempo.can_host_do_tempo();
		}
		seen = tempo.can_host_do_tempo();
		EXPECT_TRUE(seen);
	});
	for (int i = 0; i < 20000; ++i)
	{
		tempo.set_can_host_do_tempo((i & 1) == 0);
	}
	tempo.set_can_host_do_tempo(true);
	done.store(true, std::memory_order_release);
	audio.join();
}
