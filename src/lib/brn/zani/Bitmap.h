#pragma once

#include "brn/zani/BlendModable.h"
#include "brn/zani/Opacifiable.h"
#include "brn/zani/TypeBitmap.h"

namespace brn::zani
{

// A picture drawn at its origin at its own size. Until the first bitmap
// arrives its bounding box is empty, so its container culls it.
class Bitmap
:	public virtual Primitive
,	public Opacifiable
,	public BlendModable
{
public:
	Bitmap();
	~Bitmap() override = default;

	// Video thread.
	void bitmap_changed();
	void display(GraphicContext& context) override;

	TypeBitmap<Bitmap> bitmap;
};

}  // namespace brn::zani
