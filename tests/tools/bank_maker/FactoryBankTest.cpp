#include "FactoryBank.h"
#include "FactoryEngine.h"

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetConsistency.h"
#include "synth/presets/StateChunk.h"

#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Every factory program, as bank_maker writes it.
class FactoryBank : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(_eng.open(), 0);
		_design_list = bank_maker::make_designs();
		_prog_list.resize(_design_list.size());
		for (size_t i = 0; i < _design_list.size(); ++i)
		{
			std::string err;
			ASSERT_EQ(bank_maker::build_program(_eng, _design_list[i], _prog_list[i], err), 0) << err;
		}
	}

	bank_maker::FactoryEngine _eng;
	std::vector<bank_maker::ProgramDesign> _design_list;
	std::vector<mppi::ProgramSlot> _prog_list;
};

}  // namespace

// The mutation algorithms run the check on every program they change: on a
// factory program it must change nothing, or each mutation jumps in level.
TEST_F(FactoryBank, the_consistency_check_changes_no_factory_program)
{
	ASSERT_EQ(_prog_list.size(), size_t(StateChunk::NBR_PROG));
	PresetConsistency check;
	for (mppi::ProgramSlot const& prog : _prog_list)
	{
		mppi::ProgramSlot checked = prog;
		check.check_preset(checked);
		for (int p = 0; p < prog.get_nbr_param(); ++p)
		{
			EXPECT_NEAR(checked.get_param(p), prog.get_param(p), 1e-6f) << prog.get_name() << ", parameter " << p;
		}
	}
}

// The controller a keyboard player reaches for first does something on
// every program.
TEST_F(FactoryBank, the_mod_wheel_drives_a_parameter_of_every_program)
{
	JxvPresetCodec codec;
	for (mppi::ProgramSlot const& prog : _prog_list)
	{
		JxvPreset preset;
		codec.program_slot_to_jxv_preset(prog, preset, 0);
		bool wheel_flag = false;
		for (int i = 0; i < preset.get_nbr_midi_mod(); ++i)
		{
			wheel_flag |= (preset.get_midi_mod(i).get_src() == mppi::MPCMidiSrcType::SrcType_MOD_WHEEL
			               && preset.get_midi_mod(i).get_lvl() != 0);
		}
		EXPECT_TRUE(wheel_flag) << prog.get_name();
	}
}

// The host lists the factory bank's programs and a saved song keeps the
// synthesizer's count: a bank of any other count is never written.
TEST_F(FactoryBank, a_bank_is_built_only_of_as_many_designs_as_the_bank_holds)
{
	struct Case
	{
		const char* what;
		int nbr_design;
		int ret;
	};
	const Case cases[] = {
		{ "one design short", StateChunk::NBR_PROG - 1, -1 },
		{ "one design more", StateChunk::NBR_PROG + 1, -1 },
		{ "no design", 0, -1 },
		{ "the bank's count", StateChunk::NBR_PROG, 0 },
	};
	for (Case const& c : cases)
	{
		std::vector<bank_maker::ProgramDesign> designs;
		for (int i = 0; i < c.nbr_design; ++i)
		{
			designs.push_back(_design_list[size_t(i) % _design_list.size()]);
		}
		mppi::BankManager bank(3);
		bank[0].set_name("Untouched");
		std::string err;
		ASSERT_EQ(bank_maker::build_bank(_eng, designs, bank, err), c.ret) << c.what;
		if (c.ret != 0)
		{
			EXPECT_NE(err.find(std::to_string(c.nbr_design) + " programs"), std::string::npos) << c.what << ": " << err;
			EXPECT_EQ(bank.get_nbr_prog(), 3) << c.what;
			EXPECT_STREQ(bank[0].get_name(), "Untouched") << c.what;
			continue;
		}
		ASSERT_EQ(bank.get_nbr_prog(), StateChunk::NBR_PROG);
		for (int p = 0; p < StateChunk::NBR_PROG; ++p)
		{
			mppi::ProgramSlot const& prog = _prog_list[size_t(p)];
			EXPECT_STREQ(bank[p].get_name(), prog.get_name());
			for (int i = 0; i < prog.get_nbr_param(); ++i)
			{
				EXPECT_EQ(bank[p].get_param(i), prog.get_param(i)) << prog.get_name() << ", parameter " << i;
			}
		}
	}
}
