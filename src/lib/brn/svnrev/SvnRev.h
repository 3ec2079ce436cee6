#pragma once

#include "brn/util/SingletonBase.h"

#include <string>

namespace brn::svnrev
{

// Source revision the build was made from, read from the version-control keyword.
class SvnRev
:	public util::SingletonBase<SvnRev>
{
	friend class util::SingletonBase<SvnRev>;

public:
	~SvnRev() override = default;

	long get_rev_nbr() const { return _rev_nbr; }
	std::string const& get_rev_nbr_str() const { return _rev_nbr_str; }

	// Parses a keyword text of the form "$Revision: N $"; false leaves -1 and "error".
	static bool parse_keyword(char const* keyword, long& rev_nbr, std::string& rev_nbr_str);

private:
	SvnRev();

	long _rev_nbr;
	std::string _rev_nbr_str;
};

}  // namespace brn::svnrev
