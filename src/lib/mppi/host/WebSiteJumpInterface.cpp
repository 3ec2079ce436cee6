/*
 * Gives the query variable for a kind of page; the product page and unlisted values fall through
 * to the empty string.
 */
#include "mppi/host/WebSiteJumpInterface.h"

namespace mppi
{

std::string WebSiteJumpInterface::get_specific_var(Type type)
{
	switch (type)
	{
	case Type_UPDATE:
		return "action=update";
	case Type_PRESET:
		return "action=preset";
	case Type_DOCUMENTATION:
		return "action=documentation";
	default:
		return std::string();
	}
}

}  // namespace mppi
