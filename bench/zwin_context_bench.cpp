// The graphic context's gate and state stack, and the transform's common
// translation case: the per-item costs of every drawing pass.
#include "brn/zgeo/AffineTransform.h"
#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/GraphicContextBase.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{

// Hooks that only count, so the figures are the context's own work.
class NullContext : public brn::zwin::GraphicContextBase
{
public:
	// The member initialisers have run by the time this body does, so a hook called from
	// set_clip_rect() would find the counter and the size ready.
	NullContext() { set_clip_rect(brn::zgeo::Rect(0, 0, 800, 600)); }
	long _nbr_hooks = 0;

protected:
	// The return type is a reference, so there is no null to give back; a benchmark that needed an
	// engine would stop with this exception.
	brn::zwin::OpenGLEngine& do_use_engine() override { throw std::logic_error("no engine"); }
	void do_update_context(brn::zwin::GraphicState const&) override { ++_nbr_hooks; }
	brn::zgeo::Size const& do_get_context_size() override { return _size; }
	void do_fill(brn::zgeo::Path const&, brn::zwin::Color const&) override { ++_nbr_hooks; }
	void do_fill(brn::zgeo::Rect const&, brn::zwin::Color const&) override { ++_nbr_hooks; }
	void do_fill(brn::zgeo::Quad const&, brn::zwin::Color const&) override { ++_nbr_hooks; }
	void do_stroke(brn::zgeo::Path const&, brn::zwin::Color const&) override { ++_nbr_hooks; }
	void do_draw(brn::zwin::Image const&, brn::zgeo::Quad const&, brn::zgeo::Quad const&, float) override { ++_nbr_hooks; }
	void do_draw(brn::zwin::Image const&, brn::zgeo::Quad const&, brn::zgeo::Quad const&, brn::zwin::Color const&) override { ++_nbr_hooks; }

private:
	brn::zgeo::Size _size { 800, 600 };
};

// The rectangle starts at x = 900.5, beyond the clip's right edge at 800, so nothing of it is
// visible.
void BM_fill_outside_clip(benchmark::State& state)
{
	NullContext gc;
	brn::zgeo::Rect r(900.5f, 10.25f, 20, 20);
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(r);
		gc.fill(r);
	}
	benchmark::DoNotOptimize(gc._nbr_hooks);
}
BENCHMARK(BM_fill_outside_clip);

void BM_fill_inside_clip(benchmark::State& state)
{
	NullContext gc;
	gc.set_alpha(0.5f);
	brn::zgeo::Rect r(10.5f, 10.25f, 20, 20);
	for (auto _ : state)
	{
		// Makes the compiler assume the rectangle may have changed, so it cannot work out the clip
		// test once and reuse it for the whole loop.
		benchmark::DoNotOptimize(r);
		gc.fill(r);
	}
	benchmark::DoNotOptimize(gc._nbr_hooks);
}
BENCHMARK(BM_fill_inside_clip);

void BM_save_translate_restore(benchmark::State& state)
{
	NullContext gc;
	for (auto _ : state)
	{
		// Save and restore must stay paired: otherwise the stack would grow with every iteration
		// and the translations would add up.
		gc.save_graphic_state();
		gc.concat_translate(3, 4);
		gc.restore_graphic_state();
	}
	benchmark::ClobberMemory();
}
BENCHMARK(BM_save_translate_restore);

void BM_transform_translation(benchmark::State& state)
{
	brn::zgeo::AffineTransform t;
	t.translate(2.5f, 3.5f);
	brn::zgeo::Point p(1, 1);
	for (auto _ : state)
	{
		// The point is not reset, so each call works on the result of the last: (1, 1) becomes
		// (3.5, 4.5), then (6, 8). The calls therefore form a chain and cannot be overlapped
		// freely.
		t.apply(p, false);
		benchmark::DoNotOptimize(p);
	}
}
BENCHMARK(BM_transform_translation);

}  // namespace
