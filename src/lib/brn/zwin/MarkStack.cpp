#include "brn/zwin/MarkStack.h"

namespace brn::zwin
{

MarkStack::MarkStack()
{
	reset();
}

void MarkStack::set(std::type_info const* type_ptr, unsigned int value)
{
	TypeInfoId mark;
	mark._type_ptr = type_ptr;
	mark._value = value;
	mark._level = static_cast<int32_t>(_saved_arr.size()) - 1;
	_mark_arr.push_back(mark);
}

void MarkStack::save()
{
	_saved_arr.push_back(static_cast<uint32_t>(_mark_arr.size()));
}

void MarkStack::restore()
{
	// An unpaired restore on the reset state would drop the base count.
	if (_saved_arr.size() <= 1)
	{
		return;
	}
	_mark_arr.resize(_saved_arr.back());
	_saved_arr.pop_back();
}

void MarkStack::reset()
{
	_mark_arr.clear();
	_saved_arr.clear();
	_saved_arr.push_back(0);
}

}  // namespace brn::zwin
