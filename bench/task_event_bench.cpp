// Cost of the installer's message path: one pooled event through the cell pool
// and lock-free queue, and one round trip through an observer on a run loop
// (take, fill, post, one pass, return), all on one thread.
#include "brn/conc/CellPool.h"
#include "brn/conc/LockFreeQueue.h"
#include "brn/task/Event.h"
#include "brn/task/Observer.h"
#include "brn/task/RunLoopManager.h"
#include "brn/task/RunLoopOnce.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void cell_through_pool_and_queue(benchmark::State& state)
{
	brn::conc::CellPool<long> pool;
	pool.expand_to(64);
	brn::conc::LockFreeQueue<long> queue;
	long v = 0;
	for (auto _ : state)
	{
		auto* cell_ptr = pool.take_cell();
		cell_ptr->_val = v++;
		cell_ptr->_next.swap(nullptr);
		queue.enqueue_chain(cell_ptr);
		auto* out_ptr = queue.dequeue();
		benchmark::DoNotOptimize(out_ptr->_val);
		pool.put_cell(out_ptr);
	}
}
BENCHMARK(cell_through_pool_and_queue);

namespace
{

class Sink
{
public:
	void event(brn::task::Event& e) { _sum += e.pop<int>(); }
	brn::task::Observer _observer { "brn.bench.Sink" };
	long _sum = 0;
};

}  // namespace

static void event_through_observer(benchmark::State& state)
{
	brn::task::RunLoopOnce loop(true);
	brn::task::RunLoopManager::use_instance().push_current(loop);
	Sink sink;
	sink._observer.use_event_cb().set<Sink, brn::task::Event, &Sink::event>(sink);
	loop.add(sink._observer);
	const int nbr_per_pass = static_cast<int>(state.range(0));
	for (auto _ : state)
	{
		for (int i = 0; i < nbr_per_pass; ++i)
		{
			brn::task::Event& e = brn::task::Event::get("void event_through_observer()");
			e.push(i);
			sink._observer.send(e);
		}
		loop.run();
	}
	benchmark::DoNotOptimize(sink._sum);
	state.SetItemsProcessed(state.iterations() * nbr_per_pass);
	loop.remove(sink._observer);
	brn::task::RunLoopManager::use_instance().pop_current(loop);
}
BENCHMARK(event_through_observer)->Arg(1)->Arg(16);
