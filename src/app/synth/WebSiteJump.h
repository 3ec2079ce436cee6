#pragma once

#include "mppi/WebSiteJumpInterface.h"

#include <string>

// The addresses behind the setup menu's web entries: the maker's jump page
// with this product's identity and the page kind's own query.
class WebSiteJump : public mppi::WebSiteJumpInterface
{
public:
	static constexpr char const* SITE_URL = "https://www.brantel.invalid/";
	static constexpr long PRODUCT_ID = 114;
	static constexpr int VERSION = 304;

	WebSiteJump() = default;
	~WebSiteJump() override = default;

	// Valid until the next call on this object.
	const char* get_url(Type type) override;

private:
	std::string _url;
};
