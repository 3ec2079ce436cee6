#include "FactoryBank.h"
#include "FactoryEngine.h"

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetConsistency.h"

#include "mppi/midi/MPCMidiSrcType.h"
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
	ASSERT_EQ(_prog_list.size(), 12u);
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
