/*
 * Draws a progress bar and its glow with one primitive. A fraction passed to set is first mapped
 * into the span that set_span stores, and the result drives the primitive and, when the tenth
 * changes, the log. The glow runs on its own: show starts an endless loop, and stop_glowing or the
 * destructor ends it.
 */
#include "brn/pinst/WidgetProgress.h"

#include "brn/task/Event.h"
#include "brn/zani/Curve.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"

#include <cmath>

namespace brn::pinst
{

WidgetProgress::~WidgetProgress()
{
	// The glow loops forever: stop it before the primitive is let go.
	if (_prim.get() != nullptr)
	{
		_prim->stop();
	}
}

std::unique_ptr<WidgetBase> WidgetProgress::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string sprung_path = event.pop<std::string>();
	int32_t sprung [4] = {};
	for (int32_t& v : sprung)
	{
		v = event.pop<int32_t>();
	}
	int32_t place [4] = {};
	for (int32_t& v : place)
	{
		v = event.pop<int32_t>();
	}
	auto widget = std::make_unique<WidgetProgress>();
	widget->bind(engine, ref);
	widget->dress(sprung_path, sprung [0], sprung [1], sprung [2], sprung [3]);
	widget->layout(place [0], place [1], place [2], place [3]);
	return widget;
}

void WidgetProgress::do_bind()
{
	_prim.reset(new PrimProgress);
	_prim->visibility = false;
	use_bundle().get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_prim);
}

void WidgetProgress::dress(std::string const& path, int x, int y, int width, int height)
{
	zwin::Bitmap bitmap;
	if (load_picture(bitmap, path + ".png"))
	{
		_prim->bitmap.set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
		_prim->bitmap.signal();
	}
	_prim->sprung_rect.origin.x = float(x);
	_prim->sprung_rect.origin.y = float(y);
	_prim->sprung_rect.size.width = float(width);
	_prim->sprung_rect.size.height = float(height);
}

void WidgetProgress::layout(int x, int y, int width, int height)
{
	_prim->origin.x = float(x);
	_prim->origin.y = float(y);
	_prim->size.width = float(width);
	_prim->size.height = float(height);
}

void WidgetProgress::show()
{
	_prim->visibility = true;
	zani::TypeFloat<PrimProgress>& glow = _prim->glow;
	// Stopped first, so a second show does not queue its keyframes behind a running loop. One full
	// swing takes twice GLOW_HALF_S, 1 second.
	glow.mt_stop();
	glow.push(1.f, GLOW_HALF_S, &zani::ease_in_ease_out);
	glow.push(0.f, GLOW_HALF_S, &zani::ease_in_ease_out);
	glow.loop();
}

void WidgetProgress::set(float fraction)
{
	// With a span of 1 to 2 of 4 the ends are 0.25 and 0.5, so a fraction of 0.5 shows 0.375 and
	// logs 30 %. The 1e-3 below keeps a float just under a tenth, such as 0.29999, from counting
	// as the tenth before.
	const float shown = _span_from + fraction * (_span_to - _span_from);
	_prim->progress = shown;
	// Every tenth the bar reaches, for whoever reads the log of a run.
	const int tenth = int(std::floor(shown * 10.f + 1e-3f));
	if (tenth != _logged_tenth)
	{
		_logged_tenth = tenth;
		BRN_ZLOG(zlog::Debugger::Level_INFO, "The progress bar shows %1% %%", tenth * 10);
	}
}

void WidgetProgress::set_span(int32_t from, int32_t to, int32_t of)
{
	// An empty span, with from equal to to, passes: the bar then stands still at that point.
	if (of <= 0 || from < 0 || to < from || to > of)
	{
		_span_from = 0;
		_span_to = 1;
		return;
	}
	_span_from = float(double(from) / double(of));
	_span_to = float(double(to) / double(of));
}

void WidgetProgress::stop_glowing()
{
	// Ending the loop alone could leave the glow half lit, so one last keyframe fades it to 0.
	_prim->glow.mt_stop();
	_prim->glow.push(0.f, GLOW_HALF_S, &zani::ease_in_ease_out);
}

}  // namespace brn::pinst
