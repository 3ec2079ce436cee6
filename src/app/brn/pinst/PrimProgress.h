#pragma once

#include "brn/zani/Sizable.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeFloat.h"
#include "brn/zani/TypeRect.h"

namespace brn::pinst
{

// A nine-slice picture drawn over a fraction of the bar's size, its opacity
// swinging with the glow. The picture's fixed borders never shrink, so an
// empty bar still shows its two ends, and a bar lower than them is drawn at
// their height: the box covers that too, or redraws of the region would
// leave parts of it behind. Fractions from 0 to 1 stay in the box. Changed
// only through transactions; drawn on the video thread.
class PrimProgress
:	public virtual zani::Primitive
,	public zani::Sizable
{
public:
	PrimProgress();
	~PrimProgress() override = default;

	// Video thread.
	void something_changed();
	void display(zani::GraphicContext& context) override;

	zani::TypeBitmap<PrimProgress> bitmap;
	zani::TypeRect<PrimProgress> sprung_rect;
	// Fraction of the full width drawn.
	zani::TypeFloat<PrimProgress> progress;
	// 0 opaque, 1 half transparent.
	zani::TypeFloat<PrimProgress> glow;

protected:
	void do_size_changed() override;

private:
	void update_box();

	// The drawn rectangle for a picture of pic_w x pic_h with the given
	// stretchable centre; progress is taken as it is.
	static zgeo::Rect compute_bar(float pic_w, float pic_h, zgeo::Rect const& centre, zgeo::Size const& size, float progress);
};

}  // namespace brn::pinst
