#pragma once

#include "brn/pinst/PrimProgress.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"

#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::pinst
{

// The script's progress bar: a nine-slice picture drawn over the fraction of
// its width that the install reports, glowing from show until stop_glowing.
// It takes no input. GUI thread.
class WidgetProgress
:	public WidgetBase
{
public:
	// Seconds of one half of the glow's swing, and of its fade out.
	static constexpr double GLOW_HALF_S = 0.5;

	WidgetProgress() = default;
	~WidgetProgress() override;

	// Create command: sprung path, sprung x, y, width, height, then x, y,
	// width, height.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// Starts the glow again from where it is.
	void show() override;
	// Loads path + ".png"; the rectangle is its stretchable centre.
	void dress(std::string const& path, int x, int y, int width, int height);
	void layout(int x, int y, int width, int height);
	// The engine hands fractions in 0 to 1, so the bar stays in its box;
	// they fill the span.
	void set(float fraction);
	// The part of the bar that the fractions of the next install fill: from
	// from / of to to / of. Several installs so make one bar, each filling
	// its share. of at 0 or below, or a span out of order, is the whole bar.
	void set_span(int32_t from, int32_t to, int32_t of);
	void stop_glowing();

	// For the tests: the fraction last set.
	float get_progress() const { return _prim->progress.get_mt_value(); }

protected:
	void do_bind() override;
	void do_script_stop_glowing() override { stop_glowing(); }
	void do_script_set_progress(float fraction) override { set(fraction); }
	void do_script_set_progress_span(int32_t from, int32_t to, int32_t of) override { set_span(from, to, of); }

private:
	zani::AutoPrimPtr<PrimProgress> _prim;
	float _span_from = 0;
	float _span_to = 1;
	// The tenth of the bar last logged, -1 for none.
	int _logged_tenth = -1;
};

}  // namespace brn::pinst
