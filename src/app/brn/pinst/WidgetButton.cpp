/*
 * Turns hover, press and click into the state of one three-picture primitive, and passes clicks to
 * the engine.
 */
#include "brn/pinst/WidgetButton.h"

#include "brn/pinst/Engine.h"

#include <iterator>

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetButton::make(Engine& engine, int32_t ref, task::Event& event)
{
	return make_as<WidgetButton>(engine, ref, event);
}

void WidgetButton::dress(std::string const& path)
{
	// Each row ties a suffix to its picture and the face that stands in: path "ok" reads
	// "ok.on.png" for the pressed look, else PlainFace_DOWN.
	const Picture pictures [] = {
		{ ".on.png", &_prim->on, PlainFace_DOWN },
		{ ".off.png", &_prim->off, PlainFace_UP },
		{ ".over.png", &_prim->over, PlainFace_OVER },
	};
	dress_pictures(path, pictures, std::size(pictures));
}

void WidgetButton::do_rollover(bool over_flag)
{
	_prim->state = over_flag ? PrimButton::State_OVER : PrimButton::State_OFF;
}

void WidgetButton::do_gesture(bool inside_flag)
{
	_prim->state = inside_flag ? PrimButton::State_ON : PrimButton::State_OFF;
}

void WidgetButton::do_click()
{
	use_engine().signal(*this);
}

}  // namespace brn::pinst
