#pragma once

#include "brn/zani/Colorizable.h"
#include "brn/zani/Sizable.h"

namespace brn::pinst
{

// The keyboard focus drawn as a frame of bands round a control: its size is
// the outer edge, the bands lie inside it. Changed only through
// transactions; drawn on the video thread.
class PrimFocusRing
:	public virtual zani::Primitive
,	public zani::Colorizable
,	public zani::Sizable
{
public:
	// Width of each band, in pixels.
	static constexpr float BAND = 2.f;

	PrimFocusRing() = default;
	~PrimFocusRing() override = default;

	// Video thread.
	void display(zani::GraphicContext& context) override;
};

}  // namespace brn::pinst
