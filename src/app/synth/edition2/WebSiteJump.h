#pragma once

#include "synth/editor/WebSiteJump.h"

namespace edition2
{

// The jump page as the first edition's, with this edition's product
// identifier and skin.
class WebSiteJump : public ::WebSiteJump
{
public:
	static constexpr long PRODUCT_ID = 117;
	static constexpr int SKIN = 1;

	WebSiteJump() : ::WebSiteJump(PRODUCT_ID, SKIN) {}
	~WebSiteJump() override = default;
};

} // namespace edition2
