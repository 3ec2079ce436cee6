#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zgeo/widget/Bundle.h"

namespace brn::pinst
{

// What a scroll view moves: content that tells its size and its origin in
// the view (0 or negative once scrolled). GUI thread.
class BundleScrollable
:	public zgeo::Bundle
{
public:
	explicit BundleScrollable(char const* name_0) : Bundle(name_0) {}
	~BundleScrollable() override = default;

	virtual void set_origin(zgeo::Point const& origin) = 0;
	virtual zgeo::Point get_origin() const = 0;
	virtual zgeo::Size get_bounds() const = 0;
};

}  // namespace brn::pinst
