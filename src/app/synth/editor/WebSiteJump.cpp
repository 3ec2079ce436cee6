#include "synth/editor/WebSiteJump.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace
{

// Percent-encodes everything but the unreserved characters of an address.
void append_encoded(std::string& url, std::string_view txt)
{
	static char const hex [] = "0123456789ABCDEF";
	for (char const c : txt)
	{
		unsigned char const u = static_cast<unsigned char>(c);
		bool const plain_flag = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
		                     || u == '-' || u == '.' || u == '_' || u == '~';
		if (plain_flag)
		{
			url += c;
		}
		else
		{
			url += '%';
			url += hex [u >> 4];
			url += hex [u & 15];
		}
	}
}

void append_pair(std::string& url, std::string_view key, std::string_view val)
{
	append_encoded(url, key);
	url += '=';
	append_encoded(url, val);
}

// A page kind's query, "key=value" pairs joined by "&", with each key and
// value encoded on its own; empty pairs are dropped.
void append_query(std::string& url, std::string_view query)
{
	bool first_flag = true;
	while (!query.empty())
	{
		std::size_t const end = query.find('&');
		std::string_view const pair = query.substr(0, end);
		query = (end == std::string_view::npos) ? std::string_view() : query.substr(end + 1);
		if (pair.empty())
		{
			continue;
		}
		if (!first_flag)
		{
			url += '&';
		}
		first_flag = false;
		std::size_t const eq = pair.find('=');
		if (eq == std::string_view::npos)
		{
			append_encoded(url, pair);
		}
		else
		{
			append_pair(url, pair.substr(0, eq), pair.substr(eq + 1));
		}
	}
}

}  // namespace

const char* WebSiteJump::get_url(Type type)
{
	_url = SITE_URL;
	_url += "jump.php?";
	append_pair(_url, "type", "product");
	_url += '&';
	append_pair(_url, "productid", std::to_string(_product_id));
	_url += '&';
	append_pair(_url, "version", std::to_string(VERSION));
	_url += '&';
	append_pair(_url, "skin", std::to_string(_skin));
	std::string query;
	append_query(query, get_specific_var(type));
	// A kind without a query of its own leaves no lone "&" behind.
	if (!query.empty())
	{
		_url += '&';
		_url += query;
	}
	return _url.c_str();
}
