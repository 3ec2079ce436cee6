/*
 * Keeps two index tables that undo each other and moves them to and from the settings. init has to
 * come first, since it allocates the tables and stores the DSP part that save_settings asks for
 * names. load_settings works out a whole permutation in local vectors, in three passes, and only
 * then copies it into the live tables.
 */
#include "mppi/params/ParamReorder.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/host/DspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mppi
{

const char ParamReorder::KEY_NAME_0[] = "parameter_reorder_map";

namespace
{

// Entries are limited to 255 characters.
const int entry_len = 256;
const int unassigned = -1;

// The natural index an entry starts with, or -1.
long read_nat_index(basic::ConfKeyContentInterface const& content)
{
	auto const* str_ptr = dynamic_cast<basic::ConfKeyContentString const*>(&content);
	if (str_ptr == nullptr)
	{
		return unassigned;
	}
	const char* txt = str_ptr->get_text().c_str();
	char* end_ptr = nullptr;
	const long nat = std::strtol(txt, &end_ptr, 10);
	// strtol leaves the end pointer at the start when it finds no digits, which tells a text
	// without a number from a real 0.
	if (end_ptr == txt)
	{
		return unassigned;
	}
	return nat;
}

}  // namespace

void ParamReorder::init(DspInterface const& dsp)
{
	_dsp_ptr = &dsp;
	_nbr_param = dsp.get_nbr_param();
	if (_nbr_param < 0)
	{
		_nbr_param = 0;
	}
	_nat_2_wrap.reset(new std::atomic<int>[size_t(_nbr_param)]);
	_wrap_2_nat.reset(new std::atomic<int>[size_t(_nbr_param)]);
	// The fresh arrays hold no mapping until this fills them with the identity.
	reset();
}

void ParamReorder::reset()
{
	for (int i = 0; i < _nbr_param; ++i)
	{
		set(_nat_2_wrap, i, i);
		set(_wrap_2_nat, i, i);
	}
}

int ParamReorder::map_wrap_2_nat(int host_index) const
{
	if (host_index < 0 || host_index >= _nbr_param)
	{
		return host_index;
	}
	return get(_wrap_2_nat, host_index);
}

int ParamReorder::map_nat_2_wrap(int nat_index) const
{
	if (nat_index < 0 || nat_index >= _nbr_param)
	{
		return nat_index;
	}
	return get(_nat_2_wrap, nat_index);
}

int ParamReorder::save_settings(basic::ConfKeyMulti& root)
{
	basic::ConfKeyContentMulti list;
	for (int host = 0; host < _nbr_param; ++host)
	{
		const int nat = get(_wrap_2_nat, host);
		char txt_0[entry_len];
		std::snprintf(txt_0, sizeof(txt_0), "%d_", nat);
		const long pos = long(std::strlen(txt_0));
		// The name follows the underscore and gets only the room left: for natural index 12 the
		// prefix takes 3 characters, which leaves 253 bytes.
		_dsp_ptr->get_param_ref(nat).get_name(txt_0 + pos, entry_len - pos);
		list.push_back(basic::ConfKeyContentString(basic::ConfKeyInterface::mangle_name(txt_0)));
	}
	root.add_unique(basic::ConfKeyData(KEY_NAME_0, list));
	return 0;
}

int ParamReorder::load_settings(basic::ConfKeyMulti const& root)
{
	const long key_index = root.find_index_data(KEY_NAME_0, 0);
	// Settings without the map leave the current order as it is and still return 0.
	if (key_index < 0)
	{
		return 0;
	}
	auto const& key = dynamic_cast<basic::ConfKeyData const&>(root[key_index]);
	auto const* list_ptr = dynamic_cast<basic::ConfKeyContentMulti const*>(key.use_content());
	if (list_ptr == nullptr)
	{
		return 0;
	}

	const size_t nbr = size_t(_nbr_param);
	std::vector<int> wrap_2_nat(nbr, unassigned);
	std::vector<int> nat_2_wrap(nbr, unassigned);

	// The first entry naming a natural index wins it.
	const long nbr_entries = std::min(list_ptr->get_nbr_contents(), long(_nbr_param));
	// With 4 parameters and the entries 2, 2, 9, only host 0 is served here and takes 2. The next
	// pass gives hosts 1 and 3 their own index, and the last one gives host 2 the remaining 0, so
	// the result is 2, 1, 0, 3.
	for (long host = 0; host < nbr_entries; ++host)
	{
		const long nat = read_nat_index(list_ptr->use_content(host));
		if (nat >= 0 && nat < _nbr_param && nat_2_wrap[size_t(nat)] == unassigned)
		{
			wrap_2_nat[size_t(host)] = int(nat);
			nat_2_wrap[size_t(nat)] = int(host);
		}
	}

	// Unclaimed slots keep their own index when it is free too...
	for (size_t i = 0; i < nbr; ++i)
	{
		if (wrap_2_nat[i] == unassigned && nat_2_wrap[i] == unassigned)
		{
			wrap_2_nat[i] = int(i);
			nat_2_wrap[i] = int(i);
		}
	}
	// ...and the rest take the free natural indices in ascending order.
	size_t nat = 0;
	for (size_t host = 0; host < nbr; ++host)
	{
		if (wrap_2_nat[host] != unassigned)
		{
			continue;
		}
		// Stays in range: both vectors have equally many unassigned slots, so an unassigned host
		// means a free natural index remains. nat never steps back, as the indices behind it are
		// all taken.
		while (nat_2_wrap[nat] != unassigned)
		{
			++nat;
		}
		wrap_2_nat[host] = int(nat);
		nat_2_wrap[nat] = int(host);
	}

	// Entry by entry into the arrays in place: a reader meanwhile meets old
	// or new indices, never freed memory.
	for (size_t i = 0; i < nbr; ++i)
	{
		set(_wrap_2_nat, int(i), wrap_2_nat[i]);
		set(_nat_2_wrap, int(i), nat_2_wrap[i]);
	}
	return 0;
}

}  // namespace mppi
