#pragma once

#include "brn/zani/BlendModable.h"
#include "brn/zani/Colorizable.h"
#include "brn/zani/Opacifiable.h"
#include "brn/zani/Sizable.h"

namespace brn::zani
{

// Its size filled with its colour (a window's background).
class RectFilled
:	public virtual Primitive
,	public Opacifiable
,	public BlendModable
,	public Colorizable
,	public Sizable
{
public:
	RectFilled() = default;
	~RectFilled() override = default;

	// Video thread.
	void display(GraphicContext& context) override;
};

}  // namespace brn::zani
