#include "fuzz/Targets.h"

#include "fuzz/mppi/BankSeeds.h"

#include "mppi/host/BankManager.h"

using mppi::BankManager;

namespace plx_fuzz
{

namespace
{

// Any bytes as a bank image: refused with the bank as it was, or read into
// programs that fit the bytes, which write an image that reads back the same.
void run(uint8_t const* data_ptr, size_t len)
{
	BankManager bank = make_bank(2, 3, "T");
	const Bytes before = image_of_bank(bank);
	const int ret = bank.read_from_memory(data_ptr, long(len));
	if (ret != 0)
	{
		require(image_of_bank(bank) == before, "bank image: a refused image changes nothing");
		return;
	}
	long total = 0;
	for (int i = 0; i < bank.get_nbr_prog(); ++i)
	{
		total += 4L * bank[i].get_nbr_param() + bank[i].get_extra_byte_size();
	}
	require(total <= long(len), "bank image: values of the programs lie within the bytes");
	if (bank.get_nbr_prog() == 0)
	{
		return;
	}
	const Bytes img = image_of_bank(bank);
	if (img.empty())
	{
		return;  // programs of different sizes have no one stride: not written
	}
	BankManager back;
	require(back.read_from_memory(img.data(), long(img.size())) == 0 && image_of_bank(back) == img, "bank image: written and read back the same");
}

std::vector<Bytes> make_seeds()
{
	return {
		image_of_bank(BankManager()),
		image_of_bank(make_bank(3, 4, "Pad")),
		image_of_bank(make_bank(2, 1, "Lead", 5)),
	};
}

}  // namespace

Target const bank_image { "bank_image", &run, &make_seeds };

}  // namespace plx_fuzz
