#pragma once

#include "brn/zani/Sizable.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeFloat.h"
#include "brn/zani/TypeRect.h"

namespace brn::pinst
{

// The thumb of a vertical scroll bar, a nine-slice picture stretched to the
// bar's width and to the visible share of the content. The size's height is
// the track. Video thread, except the property assignments.
class PrimScrollBar
:	public virtual zani::Primitive
,	public zani::Sizable
{
public:
	// No thumb is drawn shorter than this.
	static constexpr float MIN_THUMB_LEN = 16;

	PrimScrollBar();
	~PrimScrollBar() override = default;

	// Video thread.
	void something_changed();
	void display(zani::GraphicContext& context) override;

	// Where the drawn thumb lies along the track of length track_len; false
	// when there is none. Kept apart from the grabbable thumb's formula on
	// purpose: the two differ by up to two units.
	static bool compute_thumb(float& pos, float& len, float content_len, float visible_pos, float visible_len, float track_len);

	zani::TypeFloat<PrimScrollBar> content_length;
	zani::TypeFloat<PrimScrollBar> visible_position;
	zani::TypeFloat<PrimScrollBar> visible_length;
	zani::TypeBitmap<PrimScrollBar> thumb_bitmap;
	zani::TypeRect<PrimScrollBar> sprung_rect;
};

}  // namespace brn::pinst
