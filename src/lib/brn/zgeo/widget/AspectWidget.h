#pragma once

#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/SprungImage.h"

namespace brn::zgeo
{

// The pictures a widget tree draws with, found by the tool tip on the
// drawing context's aspect stack. Video thread.
class AspectWidget
{
public:
	AspectWidget() = default;
	virtual ~AspectWidget() = default;

	zwin::SprungImage _tool_tip_sprung;
	zwin::Image _tool_tip_image;
};

}  // namespace brn::zgeo
