#include "brn/pinst/BundleImage.h"

#include "brn/pinst/ResourceImage.h"
#include "brn/zwin/Bitmap.h"

namespace brn::pinst
{

BundleImage::BundleImage(Engine& engine)
:	BundleScrollable("BundleImage")
,	_engine(engine)
,	_bitmap_prim(new zani::Bitmap)
{
	set_embeddable(static_cast<zani::Primitive&>(*_bitmap_prim));
}

// Out of the view while the primitive still stands.
BundleImage::~BundleImage()
{
	if (get_parent() != nullptr)
	{
		get_parent()->unembed(*this);
	}
}

void BundleImage::dress(std::string const& path)
{
	zwin::Bitmap bitmap;
	if (ResourceImage::load(bitmap, _engine, path) == ResourceImage::Result_UNREAD)
	{
		return;
	}
	_bounds = zgeo::Size(float(bitmap.get_width()), float(bitmap.get_height()));
	_bitmap_prim->bitmap.set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
	_bitmap_prim->bitmap.signal();
}

void BundleImage::set_origin(zgeo::Point const& origin)
{
	_bitmap_prim->origin = origin;
}

// The value last assigned here, not what the video thread shows yet: wheel
// steps taken before the next refresh add up.
zgeo::Point BundleImage::get_origin() const
{
	return _bitmap_prim->origin.get_mt_value();
}

}  // namespace brn::pinst
