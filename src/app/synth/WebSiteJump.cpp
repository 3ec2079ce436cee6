/*
 * Builds the web address in a member string from the product identity and the page kind's query,
 * and returns that string's characters.
 */
#include "synth/WebSiteJump.h"

#include <cstdio>

const char* WebSiteJump::get_url(Type type)
{
	char id_txt [64];
	std::snprintf(id_txt, sizeof(id_txt), "productid=%ld&version=%d", PRODUCT_ID, VERSION);
	_url = SITE_URL;
	_url += "jump.php?type=product&";
	_url += id_txt;
	_url += "&skin=0";
	std::string const var = get_specific_var(type);
	// An empty query adds no trailing ampersand.
	if (!var.empty())
	{
		_url += "&";
		_url += var;
	}
	return _url.c_str();
}
