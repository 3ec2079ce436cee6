#pragma once

#include <string>

namespace mppi
{

// Where the setup menu's web entries lead. The framework knows only the
// kind of page and its query variable; the application builds the address.
class WebSiteJumpInterface
{
public:
	// Plain int values: a type outside the list is allowed and has no
	// variable.
	enum Type : int
	{
		Type_PRODUCT_INFO = 2,
		Type_UPDATE = 3,
		Type_PRESET = 4,
		Type_DOCUMENTATION = 5
	};

	WebSiteJumpInterface() = default;
	WebSiteJumpInterface(WebSiteJumpInterface const&) = default;
	WebSiteJumpInterface& operator=(WebSiteJumpInterface const&) = default;
	virtual ~WebSiteJumpInterface() = default;

	// Owned by the implementation, valid at least until its next call.
	virtual const char* get_url(Type type) = 0;
	// The query variable of the kind of page ("action=..."), or empty.
	virtual std::string get_specific_var(Type type);
};

}  // namespace mppi
