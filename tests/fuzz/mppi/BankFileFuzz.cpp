#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"
#include "fuzz/mppi/BankSeeds.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"

using mppi::BankManager;
using mppi::BtpbFileOp;

namespace plx_fuzz
{

namespace
{

bool is_reader_code(int ret)
{
	return ret == 0 || ret == BtpbFileOp::Err_HEADER_READ || ret == BtpbFileOp::Err_MAGIC
		|| ret == BtpbFileOp::Err_IMAGE_READER || ret == BtpbFileOp::Err_IMAGE_READ
		|| ret == BtpbFileOp::Err_LAYOUT_NBR_PROG || ret == BtpbFileOp::Err_LAYOUT_NBR_PARAM;
}

// Any bytes as a bank file and as a bank resource in memory, with and
// without the layout check: loaded, or refused with a reader code and the
// target bank as it was.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string path = write_scratch_file("bank.btpb", data_ptr, len);
	for (int variant = 0; variant < 4; ++variant)
	{
		BankManager bank = make_bank(2, 3, "T");
		const Bytes before = image_of_bank(bank);
		const bool check_flag = (variant & 1) != 0;
		const int ret = (variant < 2)
			? BtpbFileOp::load_bank(path.c_str(), bank, nullptr, check_flag)
			: BtpbFileOp::load_bank_mem(data_ptr, long(len), bank, nullptr, check_flag);
		require(is_reader_code(ret), "bank file: a reader code");
		if (ret != 0)
		{
			require(image_of_bank(bank) == before, "bank file: a refused file changes nothing");
		}
	}
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	int n = 0;
	for (BankManager const& bank : { BankManager(), make_bank(2, 3, "File"), make_bank(3, 4, "Keys", 6) })
	{
		const std::string path = scratch_path(("bank_seed" + std::to_string(n++) + ".btpb").c_str());
		if (BtpbFileOp::save_bank(path.c_str(), bank) == 0)
		{
			seeds.push_back(read_scratch_file(path));
		}
	}
	return seeds;
}

}  // namespace

Target const bank_file { "bank_file", &run, &make_seeds };

}  // namespace plx_fuzz
