#pragma once

#include "brn/pinst/BundleScrollable.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Bitmap.h"

#include <string>

namespace brn::pinst
{

class Engine;

// One picture as the content of a scroll view. It has a primitive and no
// frame: the view's own frame takes the input. GUI thread.
class BundleImage
:	public BundleScrollable
{
public:
	explicit BundleImage(Engine& engine);
	~BundleImage() override;

	// The picture is path + ".png".
	void dress(std::string const& path);

	void set_origin(zgeo::Point const& origin) override;
	zgeo::Point get_origin() const override;
	zgeo::Size get_bounds() const override { return _bounds; }

	zani::Bitmap& use_prim() const { return *_bitmap_prim; }

private:
	Engine& _engine;
	zani::AutoPrimPtr<zani::Bitmap> _bitmap_prim;
	zgeo::Size _bounds;
};

}  // namespace brn::pinst
