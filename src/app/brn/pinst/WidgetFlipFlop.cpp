#include "brn/pinst/WidgetFlipFlop.h"

#include "brn/pinst/Engine.h"

#include <iterator>

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetFlipFlop::make(Engine& engine, int32_t ref, task::Event& event)
{
	return make_as<WidgetFlipFlop>(engine, ref, event);
}

void WidgetFlipFlop::dress(std::string const& path)
{
	const Picture pictures [] = {
		{ ".on.png", &_prim->on, PlainFace_CHECKED },
		{ ".on.over.png", &_prim->on_over, PlainFace_CHECKED_OVER },
		{ ".off.png", &_prim->off, PlainFace_UP },
		{ ".off.over.png", &_prim->off_over, PlainFace_OVER },
	};
	dress_pictures(path, pictures, std::size(pictures));
}

void WidgetFlipFlop::set(bool flag)
{
	_prim->on_flag = flag;
	_value = flag;
}

void WidgetFlipFlop::do_rollover(bool over_flag)
{
	_prim->over_flag = over_flag;
}

// While held inside, the picture of the value a release would give.
void WidgetFlipFlop::do_gesture(bool inside_flag)
{
	_prim->on_flag = inside_flag ? ! _value : _value;
}

// The toggle stays even when no script waits for it.
void WidgetFlipFlop::do_click()
{
	_value = ! _value;
	_prim->on_flag = _value;
	use_engine().signal(*this);
}

}  // namespace brn::pinst
