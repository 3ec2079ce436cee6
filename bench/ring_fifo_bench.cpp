// Cost of one element through the log cache's ring, producer and consumer alternating.
#include "brn/mem/LockFreeRingFifo.h"

#include <benchmark/benchmark.h>

static void ring_fifo_push_pop(benchmark::State& state)
{
	brn::mem::LockFreeRingFifo<long> fifo(64);
	long v = 0;
	for (auto _ : state)
	{
		long len = 0;
		long* w = fifo.use_data_block_write(len);
		*w = v++;
		fifo.advance_write_pos(1);
		long const* r = fifo.use_data_block_read(len);
		benchmark::DoNotOptimize(*r);
		fifo.advance_read_pos(1);
	}
}
BENCHMARK(ring_fifo_push_pop);
