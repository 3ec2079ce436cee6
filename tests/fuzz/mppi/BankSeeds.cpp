/*
 * Builds small banks with predictable content and turns a bank into bytes, so callers can compare
 * two banks by their images.
 */
#include "fuzz/mppi/BankSeeds.h"

#include "mppi/host/BankManager.h"

#include <string>

namespace plx_fuzz
{

mppi::BankManager make_bank(int nbr_prog, int nbr_param, char const* prefix_0, long nbr_extra)
{
	mppi::BankManager bank(nbr_prog);
	for (int i = 0; i < nbr_prog; ++i)
	{
		bank[i].set_name(prefix_0 + std::to_string(i));
		bank[i].set_nbr_param(nbr_param);
		// Parameter 0 exists only when nbr_param is above zero.
		if (nbr_param > 0)
		{
			bank[i].set_param(0, 0.5f);
		}
		bank[i].set_extra_byte_size(nbr_extra);
	}
	return bank;
}

Bytes image_of_bank(mppi::BankManager const& bank)
{
	Bytes img(size_t(bank.get_object_size()));
	if (bank.write_to_memory(img.data()) != 0)
	{
		img.clear();
	}
	return img;
}

}  // namespace plx_fuzz
