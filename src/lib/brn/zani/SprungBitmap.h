#pragma once

#include "brn/zani/BlendModable.h"
#include "brn/zani/BorderScalable.h"
#include "brn/zani/Hintable.h"
#include "brn/zani/Opacifiable.h"
#include "brn/zani/Sizable.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeRect.h"

namespace brn::zani
{

// A picture cut in nine around its sprung rectangle and stretched to its
// size: the corners keep their pixels (or follow the transform when the
// border scales), the edges and the centre take the rest.
class SprungBitmap
:	public virtual Primitive
,	public Opacifiable
,	public BlendModable
,	public Sizable
,	public BorderScalable
,	public Hintable
{
public:
	SprungBitmap();
	~SprungBitmap() override = default;

	// Video thread.
	void something_changed();
	void display(GraphicContext& context) override;

	TypeBitmap<SprungBitmap> bitmap;
	TypeRect<SprungBitmap> sprung_rect;
};

}  // namespace brn::zani
