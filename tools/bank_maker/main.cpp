// bank_maker: writes the factory banks "static_presets" and
// "default_preset_bank" into a bundle's btpb folder and, when a path is
// given, the same programs as a bank file that the browser lists.

#include "FactoryBank.h"
#include "FactoryEngine.h"

#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/ProgramSlot.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
	if (argc != 2 && argc != 3)
	{
		std::fprintf(stderr, "usage: bank_maker <btpb folder> [<bank file>]\n");
		return 2;
	}
	const std::string dir = argv[1];
	bank_maker::FactoryEngine eng;
	const int open_ret = eng.open();
	if (open_ret != 0)
	{
		std::fprintf(stderr, "bank_maker: the engine did not start (code %d)\n", open_ret);
		return 1;
	}
	const std::vector<bank_maker::ProgramDesign> designs = bank_maker::make_designs();
	mppi::BankManager bank;
	std::string err_msg;
	if (bank_maker::build_bank(eng, designs, bank, err_msg) != 0)
	{
		std::fprintf(stderr, "bank_maker: %s\n", err_msg.c_str());
		return 1;
	}
	for (const char* name : { "static_presets", "default_preset_bank" })
	{
		const std::string path = dir + "/" + name + ".btpb";
		const int ret = mppi::BtpbFileOp::save_bank(path.c_str(), bank);
		if (ret != 0)
		{
			std::fprintf(stderr, "bank_maker: %s not written (code %d)\n", path.c_str(), ret);
			return 1;
		}
	}
	if (argc == 3)
	{
		const int ret = mppi::BtpbFileOp::save_bank(argv[2], bank);
		if (ret != 0)
		{
			std::fprintf(stderr, "bank_maker: %s not written (code %d)\n", argv[2], ret);
			return 1;
		}
	}
	std::printf("bank_maker: %zu programs written to %s\n", designs.size(), dir.c_str());
	return 0;
}
