#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeEnum.h"

#include <cstdint>

namespace brn::zwin
{
class Bitmap;
}

namespace brn::pinst
{

// A push button's three pictures and the state that picks one. Built on the
// GUI thread and changed there only through transactions; drawn on the video
// thread, where each state change swaps the picture in the next frame.
class PrimButton
:	public virtual zani::Primitive
{
public:
	enum State : int32_t
	{
		State_OFF = 0,
		State_ON,
		State_OVER
	};

	PrimButton();
	~PrimButton() override = default;

	// Video thread.
	void something_changed();
	void display(zani::GraphicContext& context) override;

	// One picture at the primitive's origin, at its own size on whole device
	// pixels. A new texture each time: the primitive redraws only when
	// invalidated. Video thread, inside the primitive's drawing scope.
	static void display_picture(zani::GraphicContext& context, zwin::Bitmap const& bitmap);

	zani::TypeBitmap<PrimButton> off;
	zani::TypeBitmap<PrimButton> on;
	zani::TypeBitmap<PrimButton> over;
	zani::TypeEnum<PrimButton, State, State_OFF> state;
};

}  // namespace brn::pinst
