/*
 * Draws the thumb of a vertical scroll bar. The properties give the content's length and the
 * visible part of it, and changing one of them invalidates the whole primitive. display lets
 * compute_thumb turn them into a position and a length on the track, and draws nothing when there
 * is no thumb or no picture.
 */
#include "brn/pinst/PrimScrollBar.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/HelperSprungImage.h"
#include "brn/zwin/opengl/SprungImage.h"

#include <algorithm>

namespace brn::pinst
{

PrimScrollBar::PrimScrollBar()
:	content_length(*this, &PrimScrollBar::something_changed)
,	visible_position(*this, &PrimScrollBar::something_changed)
,	visible_length(*this, &PrimScrollBar::something_changed)
,	thumb_bitmap(*this, &PrimScrollBar::something_changed)
,	sprung_rect(*this, &PrimScrollBar::something_changed)
{
}

void PrimScrollBar::something_changed()
{
	invalidate_all();
}

bool PrimScrollBar::compute_thumb(float& pos, float& len, float content_len, float visible_pos, float visible_len, float track_len)
{
	// Written as a negated condition so that a NaN in either length also ends here.
	if (! (visible_len <= content_len && content_len > 0 && visible_len > 0))
	{
		return false;
	}
	// A view of 100 in a content of 400 on a track of 200 gives a thumb of 50 and a room of 150.
	len = std::max(MIN_THUMB_LEN, visible_len * track_len / content_len);
	const float room = track_len - len;
	// The position runs from 1 to room, so a room of 2 or less leaves no useful travel.
	if (room - 1 <= 1)
	{
		return false;
	}
	// Content as long as the view: the thumb fills the track from the top.
	const float span = content_len - visible_len;
	// With the lengths above, a position of 150 out of 300 gives 150 * 149 / 300 + 1 = 75.5, and
	// the end of the content gives 150, which is room.
	const float y = (span > 0) ? visible_pos * (room - 1) / span + 1 : 1;
	// Positions outside the content are held to the ends of the track.
	pos = (y < 1) ? 1 : std::min(room, y);
	return true;
}

void PrimScrollBar::display(zani::GraphicContext& context)
{
	float pos = 0;
	float len = 0;
	const zgeo::Size s = size.get_cur_value();
	if (! compute_thumb(pos, len, content_length.get_cur_value(), visible_position.get_cur_value(),
		visible_length.get_cur_value(), s._height))
	{
		return;
	}
	zwin::Bitmap const& bmp = thumb_bitmap.get_bitmap();
	if (bmp.get_width() == 0 || bmp.get_height() == 0)
	{
		return;
	}
	Primitive::Auto prim_auto(*this, context);
	const zwin::SprungImage image(context.get(), bmp, sprung_rect.get_cur_value(), 0, 0, 1);
	zani::HelperSprungImage helper(image);
	helper._rect = zgeo::Rect(zgeo::Point(0, pos), zgeo::Size(s._width, len));
	helper._color = zwin::Color(1.f, 1.f, 1.f, 1.f);
	helper._scaled_flag = true;
	helper._widen_flag = false;
	helper._hint_flag = true;
	helper._hint_corners_flag = false;
	helper.display(context);
}

}  // namespace brn::pinst
