#pragma once

#include "brn/zgeo/Rect.h"

#include <vector>

namespace brn::zwin
{

// The rectangles of the active displays, for placing windows; read once from
// the native layer.
class Screens
{
public:
	static Screens& use_instance();

	Screens();
	virtual ~Screens() = default;

	Screens(Screens const&) = delete;
	Screens& operator=(Screens const&) = delete;

	std::vector<zgeo::Rect> const& get_layout() const { return _layout; }

private:
	std::vector<zgeo::Rect> _layout;
};

}  // namespace brn::zwin
