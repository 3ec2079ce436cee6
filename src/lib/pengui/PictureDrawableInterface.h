#pragma once

#include "pengui/RenderingBufferInterface.h"

namespace pengui
{

class PicDataInterface;

// An off-screen buffer that can itself be drawn as picture data.
class PictureDrawableInterface : public RenderingBufferInterface
{
public:
	explicit PictureDrawableInterface(Coord2D const& size) : RenderingBufferInterface(size) {}
	~PictureDrawableInterface() override = default;

	PicDataInterface& use_pic_data() { return do_use_pic_data(); }

protected:
	virtual PicDataInterface& do_use_pic_data() = 0;
};

}  // namespace pengui
