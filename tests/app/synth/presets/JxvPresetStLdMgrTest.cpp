/*
 * Runs the store and load manager on a test rig that holds a 12-program bank, an engine with a
 * current program, and a host that records the banks posted to it. Most tests copy the state
 * first, make one call with an exclusion mask, and ask parts_follow_mask whether each part comes
 * from the source or from the earlier copy. Stores change the bank and post it once per call.
 * Loads and accesses to the current program post nothing, and what is loaded or read gets the
 * rig's author stamped on it.
 */
#include "app/synth/support/PresetStLdRig.h"

#include "synth/presets/PresetStLdFilter.h"

#include <gtest/gtest.h>

using plx_test::StLdRig;
using plx_test::author_of;
using plx_test::make_part_bank;
using plx_test::make_part_prog;
using plx_test::parts_follow_mask;
using plx_test::sample_of;

namespace
{

// Each part alone, each part kept alone, the browser's switches, nothing.
std::vector<int64_t> mask_table()
{
	// 0 excludes nothing. The last mask of this row, 0xF7FF, leaves only bit 0x0800 to be moved.
	// The loop adds 32 masks, for 38 in all.
	std::vector<int64_t> masks = { 0, 0x87FF, 0x2000, 0x1000, 0x4000, 0x87FF | 0x2000 | 0x1000 | 0x4000 };
	for (int b = 0; b < 16; ++b)
	{
		masks.push_back(int64_t(1) << b);
		masks.push_back(PresetFltFlag_ALL & ~(int64_t(1) << b));
	}
	return masks;
}

}  // namespace

TEST(PresetStLdFilter, holds_the_mask_it_is_given_and_starts_at_nothing_excluded)
{
	PresetStLdFilter filter;
	EXPECT_EQ(0, filter.get_exclusion_filter());
	filter.set_exclusion_filter(0x87FF | 0x4000);
	EXPECT_EQ(0xC7FF, filter.get_exclusion_filter());
}

TEST(JxvPresetStLdMgr, storing_a_bank_part_by_part_takes_exactly_the_parts_not_excluded)
{
	for (int64_t mask : mask_table())
	{
		SCOPED_TRACE(mask);
		// A new rig per mask, so that no case starts from parts moved by an earlier one.
		StLdRig rig;
		// Has to be copied before the store, since excluded parts are compared with it afterwards.
		const mppi::BankManager before = rig.bank;
		const mppi::BankManager source = make_part_bank(40, "Src ");
		rig.mgr.store_part(source, long(mask));
		for (int p = 0; p < 12; ++p)
		{
			// Arguments are the result, the source of the parts not excluded, the source of the
			// excluded parts, and the mask. An optional fifth one names parts to leave out of the
			// comparison.
			EXPECT_TRUE(parts_follow_mask(rig.bank[p], source[p], before[p], mask)) << "program " << p;
			EXPECT_STREQ(before[p].get_name(), rig.bank[p].get_name());
		}
		// One post for the whole bank, not one per program. Its contents must match the bank after
		// the merge.
		ASSERT_EQ(1u, rig.host._posted.size());
		EXPECT_STREQ(rig.bank[3].get_name(), rig.host._posted[0][3].get_name());
		EXPECT_EQ(sample_of(rig.bank[3]), sample_of(rig.host._posted[0][3]));
	}
}

TEST(JxvPresetStLdMgr, storing_one_program_part_by_part_touches_that_slot_only)
{
	for (int64_t mask : mask_table())
	{
		SCOPED_TRACE(mask);
		StLdRig rig;
		const mppi::BankManager before = rig.bank;
		const mppi::ProgramSlot prog = make_part_prog(77, "New");
		rig.mgr.store_part(5, prog, long(mask), false);
		EXPECT_TRUE(parts_follow_mask(rig.bank[5], prog, before[5], mask));
		// The direct neighbours of slot 5 and both ends of the bank. With the same program given
		// as both sources and mask 0, the check means that nothing changed.
		for (int p : { 0, 4, 6, 11 })
		{
			EXPECT_TRUE(parts_follow_mask(rig.bank[p], before[p], before[p], 0)) << "program " << p;
		}
		EXPECT_EQ(1u, rig.host._posted.size());
	}
}

TEST(JxvPresetStLdMgr, loading_part_by_part_merges_and_then_stamps_the_author)
{
	for (int64_t mask : mask_table())
	{
		SCOPED_TRACE(mask);
		StLdRig rig("Stamp");
		const mppi::BankManager bank_before = rig.bank;
		const mppi::ProgramSlot own = make_part_prog(55, "Own");
		// The slot is input and output: excluded parts stay as they were in it, so a second copy
		// is kept for the comparison.
		mppi::ProgramSlot prog = own;
		rig.mgr.load_part(5, prog, long(mask));
		// The author follows the stamp whatever the mask says.
		EXPECT_TRUE(parts_follow_mask(prog, rig.bank[5], own, mask, PresetFltFlag_INFO));
		EXPECT_EQ("Stamp", author_of(prog));
		// The name belongs to no mask bit. A single load brings it along only when nothing is
		// excluded.
		EXPECT_STREQ(mask == 0 ? "Bank 5" : "Own", prog.get_name());

		mppi::BankManager dest = make_part_bank(60, "Dest ");
		const mppi::BankManager dest_before = dest;
		rig.mgr.load_part(dest, long(mask));
		for (int p = 0; p < 12; ++p)
		{
			EXPECT_TRUE(parts_follow_mask(dest[p], rig.bank[p], dest_before[p], mask, PresetFltFlag_INFO));
			EXPECT_EQ("Stamp", author_of(dest[p]));
			// Unlike the single load, loading a bank by parts keeps the destination's names even
			// with mask 0.
			EXPECT_STREQ(dest_before[p].get_name(), dest[p].get_name());
		}
		EXPECT_TRUE(rig.host._posted.empty());
		// The stamp goes on the loaded copy; the author in the bank itself must not change.
		EXPECT_EQ(author_of(bank_before[2]), author_of(rig.bank[2]));
	}
}

// A whole load also replaces the names, unlike a load by parts into a bank. An empty author is
// written like any other, so it clears the one that came with the program.
TEST(JxvPresetStLdMgr, whole_loads_copy_every_program_and_stamp_even_an_empty_author)
{
	StLdRig rig("");
	mppi::BankManager dest = make_part_bank(60, "Dest ");
	rig.mgr.load(dest);
	for (int p = 0; p < 12; ++p)
	{
		EXPECT_TRUE(parts_follow_mask(dest[p], rig.bank[p], rig.bank[p], 0, PresetFltFlag_INFO));
		EXPECT_STREQ(rig.bank[p].get_name(), dest[p].get_name());
		EXPECT_EQ("", author_of(dest[p]));
	}
	mppi::ProgramSlot prog;
	rig.mgr.load(7, prog);
	EXPECT_STREQ("Bank 7", prog.get_name());
	EXPECT_EQ("", author_of(prog));
}

TEST(JxvPresetStLdMgr, the_author_is_stamped_as_its_first_63_characters)
{
	const std::string long_author(70, 'a');
	StLdRig rig(long_author);
	mppi::ProgramSlot prog;
	rig.mgr.load_part(0, prog, 0);
	EXPECT_EQ(std::string(63, 'a'), author_of(prog));
}

TEST(JxvPresetStLdMgr, a_consistent_store_gives_every_program_the_stored_extra_bytes_and_keeps_their_values)
{
	StLdRig rig;
	const mppi::BankManager before = rig.bank;
	const mppi::ProgramSlot prog = make_part_prog(90, "Ref");
	// With the last argument true, the other eleven programs take over the extra bytes of the
	// stored one. Their parameter values stay, so only slot 3 gets those of prog.
	rig.mgr.store_part(3, prog, 0, true);
	for (int p = 0; p < 12; ++p)
	{
		EXPECT_EQ(sample_of(prog), sample_of(rig.bank[p])) << p;
		for (int i : { 0, 1, 500, 1215 })
		{
			EXPECT_EQ((p == 3 ? prog : before[p]).get_param(i), rig.bank[p].get_param(i)) << p;
		}
	}
	ASSERT_EQ(1u, rig.host._posted.size());
	EXPECT_EQ(sample_of(prog), sample_of(rig.host._posted[0][11]));
}

TEST(JxvPresetStLdMgr, the_current_program_is_read_and_set_part_by_part)
{
	// Copied now because set_cur_program changes the engine's program further down.
	StLdRig rig("Cur");
	const mppi::ProgramSlot engine = rig.dsp._cur;

	mppi::ProgramSlot whole = make_part_prog(20, "Mine");
	rig.mgr.get_cur_program_part(whole, 0);
	EXPECT_STREQ("Engine", whole.get_name());
	EXPECT_TRUE(parts_follow_mask(whole, engine, engine, 0, PresetFltFlag_INFO));
	EXPECT_EQ("Cur", author_of(whole));

	const mppi::ProgramSlot mine = make_part_prog(20, "Mine");
	mppi::ProgramSlot part = mine;
	rig.mgr.get_cur_program_part(part, 0x2000);
	EXPECT_STREQ("Mine", part.get_name());
	EXPECT_TRUE(parts_follow_mask(part, engine, mine, 0x2000, PresetFltFlag_INFO));

	// A partial set merges into the engine's program and keeps its name. Only the later call with
	// mask 0 replaces the name as well.
	rig.mgr.set_cur_program(mine, 0x1000);
	EXPECT_TRUE(parts_follow_mask(rig.dsp._cur, mine, engine, 0x1000));
	EXPECT_EQ("Engine", rig.dsp._name);

	rig.mgr.set_cur_program(mine, 0);
	EXPECT_EQ("Mine", rig.dsp._name);
	EXPECT_TRUE(parts_follow_mask(rig.dsp._cur, mine, mine, 0));
	EXPECT_TRUE(rig.host._posted.empty());
}

TEST(JxvPresetStLdMgr, indices_outside_the_bank_and_short_banks_touch_nothing_beyond)
{
	StLdRig rig;
	const mppi::BankManager before = rig.bank;
	mppi::ProgramSlot prog = make_part_prog(9, "Out");
	const mppi::ProgramSlot prog_before = prog;
	// Just below the bank, just past its last slot 11, and far outside.
	for (int index : { -1, 12, 1000 })
	{
		rig.mgr.store_part(index, prog, 0, true);
		rig.mgr.load_part(index, prog, 0x2000);
	}
	EXPECT_TRUE(rig.host._posted.empty());
	EXPECT_STREQ("Out", prog.get_name());
	// The author is compared here too, so a refused load must not stamp it.
	EXPECT_TRUE(parts_follow_mask(prog, prog_before, prog_before, 0));

	// A five-program file bank: the first five slots take it, the rest stay.
	const mppi::BankManager shorter = make_part_bank(40, "Short ", 5);
	rig.mgr.store_part(shorter, 0x4000);
	// Slot 4 is the last one the short bank reaches and slot 5 the first it must leave alone.
	EXPECT_TRUE(parts_follow_mask(rig.bank[4], shorter[4], before[4], 0x4000));
	EXPECT_TRUE(parts_follow_mask(rig.bank[5], before[5], before[5], 0));
	mppi::BankManager dest = make_part_bank(60, "Dest ", 5);
	rig.mgr.load_part(dest, 0);
	rig.mgr.load(dest);
	// Loading fills the programs the destination has and does not enlarge it to the 12 of the
	// bank.
	EXPECT_EQ(5, dest.get_nbr_prog());
}

// What each part bit names, as the preset format lays the parameters out:
// moving one part alone changes exactly these parameters, and the parts
// that are no parameters change none.
TEST(JxvPresetStLdMgr, each_part_bit_moves_exactly_its_parameters)
{
	struct Range
	{
		int first;
		int last;   // included
	};
	struct Case
	{
		int64_t flag;
		std::vector<Range> ranges;
	};
	// Both ends are included here, whereas get_param_range returns half-open ranges: 632 to 648 is
	// 632, 649 there. Together the ranges hold each of the 1216 parameters once, so a parameter
	// moved to another part has to change in two rows.
	const Case cases[] = {
		{ 0x0001, { { 1, 232 } } },
		{ 0x0002, { { 233, 261 }, { 390, 403 } } },
		{ 0x0004, { { 362, 389 } } },
		{ 0x0008, { { 262, 318 } } },
		{ 0x0010, { { 319, 361 } } },
		{ 0x0020, { { 406, 629 } } },
		{ 0x0040, { { 632, 648 }, { 652, 1215 } } },
		{ 0x0080, {} },
		{ 0x0100, { { 404, 405 } } },
		{ 0x0200, { { 649, 651 } } },
		{ 0x0400, { { 630, 631 } } },
		{ 0x0800, { { 0, 0 } } },
		{ 0x1000, {} },
		{ 0x2000, {} },
		{ 0x4000, {} },
		{ 0x8000, {} },
	};
	auto named = [] (Case const& c, int i) {
		for (Range const& r : c.ranges)
		{
			if (i >= r.first && i <= r.last)
			{
				return true;
			}
		}
		return false;
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.flag);
		// Excludes everything except the part under test.
		const int64_t only = PresetFltFlag_ALL & ~c.flag;
		StLdRig rig;
		const mppi::BankManager before = rig.bank;
		const mppi::ProgramSlot prog = make_part_prog(77, "New");
		rig.mgr.store_part(5, prog, long(only), false);
		mppi::ProgramSlot loaded = make_part_prog(55, "Own");
		const mppi::ProgramSlot own = loaded;
		// Loads from slot 2, which the store into slot 5 did not touch, so before[2] still
		// describes the source.
		rig.mgr.load_part(2, loaded, long(only));
		for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
		{
			const bool moved_flag = named(c, i);
			ASSERT_EQ((moved_flag ? prog : before [5]).get_param(i), rig.bank [5].get_param(i)) << "stored parameter " << i;
			ASSERT_EQ((moved_flag ? before [2] : own).get_param(i), loaded.get_param(i)) << "loaded parameter " << i;
		}
	}
}
