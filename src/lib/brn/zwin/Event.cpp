/*
 * Keeps the state of one input action while it travels the frame tree. After reset, callers pair
 * push with pop and save with restore, and translate changes only the top transform. The
 * transform, conduct and mark stacks grow and shrink together, and cached mouse state is
 * invalidated when the transform changes.
 */
#include "brn/zwin/Event.h"

#include "brn/zgeo/Size.h"

namespace brn::zwin
{

Event::Event()
:	_mouse(*this)
,	_keyboard_catch_focus(*this)
,	_transform_arr(1, zgeo::AffineTransform(true))
{
}

void Event::reset()
{
	_type = Type_NONE;
	_direction = Direction_TOP_TO_BOTTOM;
	_target_path.clear();
	_pass = Pass_BROADCAST;
	_mouse._previous_location.set(_mouse._location.get_raw());
	_mouse._wheel_delta.set(zgeo::Point::_zero);
	_pointer_inside_flag = true;
	_typed_text.clear();
	_keyboard_catch_focus.reset();
	_blocked_flag = false;
	_passes_skipped_flag = false;
	// Balanced walks leave these at their base; an exception that left a walk
	// half done must not shift the next action.
	_transform_arr.resize(1);
	_transform_arr.front() = zgeo::AffineTransform(true);
	_conduct_stack.reset();
	_mark_stack.reset();
	_frame_path.clear();
	_mouse.invalidate();
}

void Event::block()
{
	if (_type != Type_USER_INPUT_LOST)
	{
		_blocked_flag = true;
	}
}

bool Event::is_propagation_stopped() const
{
	switch (_type)
	{
	// A blocked move still travels on when there is no target path, and skipped passes do not stop
	// it.
	case Type_MOUSE_MOVED:
		return _blocked_flag && !_target_path.empty();
	case Type_USER_INPUT_LOST:
	case Type_CONDUCT_CHANGED:
		return false;
	default:
		return _blocked_flag || _passes_skipped_flag;
	}
}

bool Event::is_spatial() const
{
	return is_spatial(_type, _pass);
}

bool Event::is_spatial(int32_t type, Pass pass)
{
	switch (type)
	{
	case Type_MOUSE_MOVED:
	case Type_MOUSE_BUTTON_PRESSED:
	case Type_MOUSE_BUTTON_RELEASED:
	case Type_MOUSE_WHEEL_MOVED:
	case Type_DATA_DROPPED:
		return true;
	case Type_KEY_PRESSED:
	case Type_KEY_REPEATED:
	case Type_KEY_RELEASED:
	case Type_CHARACTERS_TYPED:
	// These types are tied to a place only in the pointer pass; the ones above are in each pass.
	case Type_CONDUCT_CHANGED:
	case Type_CUSTOM_SENT:
		return pass == Pass_POINTER;
	default:
		return false;
	}
}

void Event::push(Frame& frame)
{
	_frame_path.emplace_back(&frame, 0);
}

void Event::pop()
{
	if (!_frame_path.empty())
	{
		_frame_path.pop_back();
	}
}

bool Event::is_target_frame_path() const
{
	// Equal length is required, so an ancestor of the target does not match; it also keeps the
	// index valid for both paths.
	if (_frame_path.size() != _target_path.size())
	{
		return false;
	}
	for (size_t pos = 0; pos < _frame_path.size(); ++pos)
	{
		if (_frame_path[pos]._frame_ptr != _target_path[pos]._frame_ptr)
		{
			return false;
		}
	}
	return true;
}

void Event::save()
{
	// Duplicates the top, so that later translations touch only the copy and restore brings the
	// old transform back.
	_transform_arr.push_back(_transform_arr.back());
	_conduct_stack.save();
	_mark_stack.save();
}

void Event::restore()
{
	// The base entry stays even after a surplus restore, because back() is read without a check.
	if (_transform_arr.size() > 1)
	{
		_transform_arr.pop_back();
	}
	_conduct_stack.restore();
	_mark_stack.restore();
	_mouse.invalidate();
}

void Event::translate(float dx, float dy)
{
	_transform_arr.back().translate(dx, dy);
	_conduct_stack.invalidate();
	_mouse.invalidate();
}

void Event::apply_transform(zgeo::Size& vec) const
{
	_transform_arr.back().apply_inverse(vec, false);
}

void Event::mark(std::type_info const* type_ptr, unsigned int value)
{
	_mark_stack.set(type_ptr, value);
}

}  // namespace brn::zwin
