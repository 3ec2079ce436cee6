/*
 * Stores highlight pictures in an array that is allocated on first need, while _stored_mask
 * records the levels that were set.
 */
#include "pengui/HighlightMixin.h"

namespace pengui
{

void HighlightMixin::do_set_highlight_pic(int level, Picture const& pic)
{
	if (!HighlightInfo::is_level(level))
	{
		return;
	}
	if (_pic_arr_uptr == nullptr)
	{
		_pic_arr_uptr = std::make_unique<PicArray>();
	}
	(*_pic_arr_uptr)[level] = pic;
	// Level 2 sets the bit of value 4.
	_stored_mask |= 1 << level;
}

void HighlightMixin::do_remove_highlight_pic(int level)
{
	if (!HighlightInfo::is_level(level))
	{
		return;
	}
	_stored_mask &= ~(1 << level);
	if (_pic_arr_uptr != nullptr)
	{
		(*_pic_arr_uptr)[level] = Picture();
	}
}

// Access alone does not mark the level as set, so do_has_highlight_pic can still say no. The level
// must be in 0..3.
Picture& HighlightMixin::do_use_highlight_pic(int level)
{
	if (_pic_arr_uptr == nullptr)
	{
		_pic_arr_uptr = std::make_unique<PicArray>();
	}
	return (*_pic_arr_uptr)[level];
}

Picture const& HighlightMixin::do_use_highlight_pic(int level) const
{
	// A const call cannot allocate the array, so one shared empty picture stands in.
	static const Picture none;
	return (_pic_arr_uptr != nullptr) ? (*_pic_arr_uptr)[level] : none;
}

bool HighlightMixin::do_has_highlight_pic(int level) const
{
	return HighlightInfo::is_level(level) && (_stored_mask & (1 << level)) != 0;
}

}  // namespace pengui
