#include "pengui/HighlightMixin.h"

namespace pengui
{

void HighlightMixin::do_set_highlight_pic(int level, Picture const& pic)
{
	if (!HighlightInfo::is_level(level))
	{
		return;
	}
	_pic_arr[level] = pic;
	_stored_mask |= 1 << level;
}

void HighlightMixin::do_remove_highlight_pic(int level)
{
	if (!HighlightInfo::is_level(level))
	{
		return;
	}
	_stored_mask &= ~(1 << level);
	_pic_arr[level] = Picture();
}

bool HighlightMixin::do_has_highlight_pic(int level) const
{
	return HighlightInfo::is_level(level) && (_stored_mask & (1 << level)) != 0;
}

}  // namespace pengui
