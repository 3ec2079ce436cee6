#pragma once

#include "mppi/host/WebSiteJumpInterface.h"

#include <string>

// The addresses behind the setup menu's web entries: the maker's jump page
// with this product's identity and the page kind's own query. Every query
// value is URL-encoded, so a page kind's text cannot add keys of its own.
class WebSiteJump : public mppi::WebSiteJumpInterface
{
public:
	static constexpr char const* SITE_URL = "https://www.brantel.invalid/";
	static constexpr long PRODUCT_ID = 114;
	static constexpr int VERSION = 304;
	static constexpr int SKIN = 0;

	WebSiteJump() = default;
	~WebSiteJump() override = default;

	// Valid until the next call on this object.
	const char* get_url(Type type) override;

protected:
	// Another edition's product identifier and skin.
	WebSiteJump(long product_id, int skin) : _product_id(product_id), _skin(skin) {}

private:
	long _product_id = PRODUCT_ID;
	int _skin = SKIN;
	std::string _url;
};
