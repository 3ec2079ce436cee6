#include "brn/svnrev/SvnRev.h"

#include <cstdio>

namespace brn::svnrev
{

namespace
{

// Expanded by the version-control system on check-out.
char const svn_rev_keyword[] = "$Revision: 68658 $";

}  // namespace

SvnRev::SvnRev()
:	_rev_nbr(-1)
,	_rev_nbr_str("error")
{
	parse_keyword(svn_rev_keyword, _rev_nbr, _rev_nbr_str);
}

bool SvnRev::parse_keyword(char const* keyword, long& rev_nbr, std::string& rev_nbr_str)
{
	rev_nbr = -1;
	rev_nbr_str = "error";
	if (keyword == nullptr)
	{
		return false;
	}
	// Width limits keep the two words inside their buffers whatever the text.
	char word_1[64];
	char word_2[64];
	long nbr = 0;
	if (std::sscanf(keyword, "%63s %ld %63s", word_1, &nbr, word_2) != 3)
	{
		return false;
	}
	char txt[32];
	std::snprintf(txt, sizeof(txt), "%ld", nbr);
	rev_nbr = nbr;
	rev_nbr_str = txt;
	return true;
}

}  // namespace brn::svnrev
