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
	// The engine hands fractions in 0 to 1, so the bar stays in its box.
	void set(float fraction);
	void stop_glowing();

	// For the tests: the fraction last set.
	float get_progress() const { return _prim->progress.get_mt_value(); }

protected:
	void do_bind() override;
	void do_script_stop_glowing() override { stop_glowing(); }
	void do_script_set_progress(float fraction) override { set(fraction); }

private:
	zani::AutoPrimPtr<PrimProgress> _prim;
};

}  // namespace brn::pinst
