/*
 * Compares two configuration trees by recursion: is_same_key() walks the keys and hands the values
 * of data keys to is_same_content(), which walks nested lists down to strings. Kinds are told
 * apart by dynamic_cast.
 */
#include "fuzz/basic/ConfKeyCompare.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"

namespace plx_fuzz
{

namespace
{

using namespace basic;

bool is_empty_list(ConfKeyContentInterface const& c)
{
	auto const* list_ptr = dynamic_cast<ConfKeyContentMulti const*>(&c);
	return list_ptr != nullptr && list_ptr->get_nbr_contents() == 0;
}

bool is_empty_multi(ConfKeyInterface const& k)
{
	auto const* multi_ptr = dynamic_cast<ConfKeyMulti const*>(&k);
	return multi_ptr != nullptr && multi_ptr->get_nbr_keys() == 0;
}

bool is_data_with_empty_list(ConfKeyInterface const& k)
{
	auto const* data_ptr = dynamic_cast<ConfKeyData const*>(&k);
	return data_ptr != nullptr && is_empty_list(*data_ptr->use_content());
}

}  // namespace

bool is_same_content(ConfKeyContentInterface const& a, ConfKeyContentInterface const& b)
{
	auto const* sa = dynamic_cast<ConfKeyContentString const*>(&a);
	auto const* sb = dynamic_cast<ConfKeyContentString const*>(&b);
	// One string is enough to settle the pair here: a string against a list is a difference.
	if (sa != nullptr || sb != nullptr)
	{
		return sa != nullptr && sb != nullptr && sa->get_text() == sb->get_text();
	}
	auto const* la = dynamic_cast<ConfKeyContentMulti const*>(&a);
	auto const* lb = dynamic_cast<ConfKeyContentMulti const*>(&b);
	// Equal counts are checked before indexing, so lists of 3 and 2 items differ without reading
	// past the shorter one. A kind that is neither string nor list is never equal, even to itself.
	if (la == nullptr || lb == nullptr || la->get_nbr_contents() != lb->get_nbr_contents())
	{
		return false;
	}
	for (long i = 0; i < la->get_nbr_contents(); ++i)
	{
		if (!is_same_content((*la)[i], (*lb)[i]))
		{
			return false;
		}
	}
	return true;
}

bool is_same_key(ConfKeyInterface const& a, ConfKeyInterface const& b)
{
	if (a.get_name() != b.get_name())
	{
		return false;
	}
	// Must come before the kind checks: a childless multi key and a data key with an empty list,
	// under one name, would otherwise fail below as different kinds.
	if (   (is_empty_multi(a) || is_data_with_empty_list(a))
	    && (is_empty_multi(b) || is_data_with_empty_list(b)))
	{
		return true;
	}
	auto const* da = dynamic_cast<ConfKeyData const*>(&a);
	auto const* db = dynamic_cast<ConfKeyData const*>(&b);
	if (da != nullptr || db != nullptr)
	{
		return da != nullptr && db != nullptr && is_same_content(*da->use_content(), *db->use_content());
	}
	auto const* ma = dynamic_cast<ConfKeyMulti const*>(&a);
	auto const* mb = dynamic_cast<ConfKeyMulti const*>(&b);
	if (ma == nullptr || mb == nullptr || ma->get_nbr_keys() != mb->get_nbr_keys())
	{
		return false;
	}
	// Children are paired by position, so the same keys in another order count as different.
	for (long i = 0; i < ma->get_nbr_keys(); ++i)
	{
		if (!is_same_key((*ma)[i], (*mb)[i]))
		{
			return false;
		}
	}
	return true;
}

}  // namespace plx_fuzz
