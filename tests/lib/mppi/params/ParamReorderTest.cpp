/*
 * Checks the two-way mapping between the parameter order shown to the host and the plug-in's
 * natural order, and how it is kept in the settings. A stub DSP part supplies the parameters, and
 * init sizes the map from it. Loading then reads a list in which the position is the host index
 * and the leading number of the text is the natural index. Damaged lists must still give a
 * permutation, so most checks go through a helper that verifies both directions. The last test
 * maps indices on one thread while another loads.
 */
#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingMgrInterface.h"
#include "basic/str_fnc.h"
#include "mppi/host/DspInterface.h"
#include "mppi/params/ParamReorder.h"
#include "mppi/params/ParamReserved.h"

#include "lib/mppi/support/DspStub.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace mppi;

namespace
{

// Replaces only the name, the part of a parameter that ends up in the saved entries.
class NamedParam : public ParamReserved
{
public:
	explicit NamedParam(std::string const& name) : _name(name) {}
	void get_name(char* buf, long len) const override { basic::strncpy_0(buf, _name.c_str(), len); }
	std::string _name;
};

// Owns its parameters, so the references it hands out are valid only as long as it lives. The
// index is not checked; callers stay within get_nbr_param().
class Dsp : public plx_test::DspStub
{
public:
	explicit Dsp(std::vector<std::string> const& names)
	{
		for (auto const& n : names)
		{
			_param_list.push_back(std::make_unique<NamedParam>(n));
		}
	}
	int get_nbr_param() const override { return int(_param_list.size()); }
	NormalizedParamInterface& get_param_ref(int index) const override { return *_param_list[size_t(index)]; }

	std::vector<std::unique_ptr<NamedParam>> _param_list;
};

Dsp make_dsp(int n)
{
	std::vector<std::string> names;
	for (int i = 0; i < n; ++i)
	{
		std::string name("P");
		name += std::to_string(i);
		names.push_back(name);
	}
	// Returned as a temporary, since the list of unique_ptr makes Dsp impossible to copy.
	return Dsp(names);
}

// Builds the tree that load_settings reads: a root with one key whose content is a list of texts,
// in host order.
basic::ConfKeyMulti root_with_list(std::vector<std::string> const& entries)
{
	basic::ConfKeyContentMulti list;
	for (auto const& e : entries)
	{
		list.push_back(basic::ConfKeyContentString(e));
	}
	basic::ConfKeyMulti root("root");
	root.push_back(basic::ConfKeyData("parameter_reorder_map", list));
	return root;
}

std::vector<int> wrap_2_nat(ParamReorder const& r)
{
	std::vector<int> v;
	for (int h = 0; h < r.get_nbr_param(); ++h)
	{
		v.push_back(r.map_wrap_2_nat(h));
		// Going there and back for every host index also rules out duplicates: two host indices
		// sharing a natural one could not both be mapped back.
		EXPECT_EQ(h, r.map_nat_2_wrap(v.back())) << "not inverse at " << h;
	}
	return v;
}

std::vector<std::string> saved_entries(basic::ConfKeyMulti const& root)
{
	std::vector<std::string> v;
	const long idx = root.find_index_data("parameter_reorder_map", 0);
	EXPECT_GE(idx, 0);
	// EXPECT_GE records a failure but does not leave the function, so a negative index has to be
	// stopped here before it is used on root.
	if (idx < 0)
	{
		return v;
	}
	// Casting to a reference throws std::bad_cast when the key or its content is of another kind,
	// so a wrong layout cannot go on as a null pointer.
	auto const& key = dynamic_cast<basic::ConfKeyData const&>(root[idx]);
	auto const& list = dynamic_cast<basic::ConfKeyContentMulti const&>(*key.use_content());
	for (long i = 0; i < list.get_nbr_contents(); ++i)
	{
		v.push_back(dynamic_cast<basic::ConfKeyContentString const&>(list[i]).get_text());
	}
	return v;
}

}  // namespace

TEST(ParamReorder, identity_after_init_and_out_of_range_passes_through)
{
	const Dsp dsp = make_dsp(4);
	ParamReorder r;
	EXPECT_EQ(0, r.get_nbr_param());
	// Before init the range is empty, so 3 is already out of range and comes back unchanged.
	EXPECT_EQ(3, r.map_wrap_2_nat(3));
	r.init(dsp);
	EXPECT_EQ((std::vector<int>{ 0, 1, 2, 3 }), wrap_2_nat(r));
	for (int i : { -1, 4, 1000 })
	{
		EXPECT_EQ(i, r.map_wrap_2_nat(i));
		EXPECT_EQ(i, r.map_nat_2_wrap(i));
	}
}

TEST(ParamReorder, save_writes_number_and_mangled_name_per_host_index)
{
	Dsp dsp({ "Osc1 Cutoff", "B1 Gain", std::string(300, 'x') });
	ParamReorder r;
	r.init(dsp);
	basic::ConfKeyMulti root("root");
	// The key exists beforehand with a plain text, so saving has to replace it with a list instead
	// of adding a second key.
	root.push_back(basic::ConfKeyData("parameter_reorder_map", "old"));
	root.push_back(basic::ConfKeyData("other", "keep"));
	EXPECT_EQ(0, r.save_settings(root));
	// Replaced in place, nothing else touched.
	EXPECT_EQ(2, root.get_nbr_keys());
	EXPECT_EQ("keep", root.get_key_str("other"));
	const auto entries = saved_entries(root);
	ASSERT_EQ(3u, entries.size());
	EXPECT_EQ("0_Osc1_Cutoff", entries[0]);
	EXPECT_EQ("1_B1_Gain", entries[1]);
	// The whole entry is cut to 255 characters: 2 for the number and underscore, 253 of the 300
	// from the name.
	EXPECT_EQ(std::string("2_").append(253, 'x'), entries[2]);
}

TEST(ParamReorder, save_with_no_parameter_writes_an_empty_list)
{
	const Dsp dsp = make_dsp(0);
	ParamReorder r;
	r.init(dsp);
	basic::ConfKeyMulti root("root");
	r.save_settings(root);
	EXPECT_TRUE(saved_entries(root).empty());
}

TEST(ParamReorder, load_repairs_entries_into_a_permutation)
{
	struct Case { std::vector<std::string> entries; std::vector<int> map; };
	// A valid number not seen before takes its slot. A slot without one gets its own index if that
	// is unused, and otherwise the lowest index left over. In the first case slot 3 keeps 3, and
	// slot 2, whose 0 is a repeat, gets 1. In the fifth, slots 0 and 2 keep their own index, and
	// slot 1 gets 3 because the last entry claims 1. Entries beyond the parameter count are
	// ignored.
	const Case cases[] = {
		{ { "2_a", "0_b", "0_c", "x" }, { 2, 0, 1, 3 } },
		{ { }, { 0, 1, 2, 3 } },
		{ { "3_a", "2_b", "1_c", "0_d" }, { 3, 2, 1, 0 } },
		{ { "3_a", "2_b" }, { 3, 2, 0, 1 } },
		{ { "7_a", "-1_b", "_c", "1" }, { 0, 3, 2, 1 } },
		{ { "1_a", "0_b", "3_c", "2_d", "0_e", "9" }, { 1, 0, 3, 2 } },
		{ { " 2x", "+1", "99999999999999999999999_a", "0" }, { 2, 1, 3, 0 } },
	};
	const Dsp dsp = make_dsp(4);
	for (auto const& c : cases)
	{
		ParamReorder r;
		r.init(dsp);
		EXPECT_EQ(0, r.load_settings(root_with_list(c.entries)));
		EXPECT_EQ(c.map, wrap_2_nat(r)) << (c.entries.empty() ? "" : c.entries[0]);
	}
}

TEST(ParamReorder, load_keeps_the_map_without_a_usable_key)
{
	const Dsp dsp = make_dsp(3);
	ParamReorder r;
	r.init(dsp);
	// Begins with a reversed map, so a load that fell back to the identity would be noticed.
	r.load_settings(root_with_list({ "2", "1", "0" }));
	const std::vector<int> reversed { 2, 1, 0 };

	basic::ConfKeyMulti no_key("root");
	r.load_settings(no_key);
	EXPECT_EQ(reversed, wrap_2_nat(r));

	// A string content instead of a list, and a folder of that name.
	basic::ConfKeyMulti string_key("root");
	string_key.push_back(basic::ConfKeyData("parameter_reorder_map", "0_a"));
	r.load_settings(string_key);
	EXPECT_EQ(reversed, wrap_2_nat(r));
	basic::ConfKeyMulti multi_key("root");
	multi_key.push_back(basic::ConfKeyMulti("parameter_reorder_map"));
	r.load_settings(multi_key);
	EXPECT_EQ(reversed, wrap_2_nat(r));

	// A list item that is itself a list counts as a bad entry.
	basic::ConfKeyContentMulti list;
	// The nested list makes slot 0 unusable and "0_a" gives 0 to slot 1. Slot 2 then keeps 2, and
	// slot 0 gets the remaining 1.
	list.push_back(basic::ConfKeyContentMulti());
	list.push_back(basic::ConfKeyContentString("0_a"));
	basic::ConfKeyMulti nested("root");
	nested.push_back(basic::ConfKeyData("parameter_reorder_map", list));
	r.load_settings(nested);
	EXPECT_EQ((std::vector<int>{ 1, 0, 2 }), wrap_2_nat(r));

	r.reset();
	EXPECT_EQ((std::vector<int>{ 0, 1, 2 }), wrap_2_nat(r));
}

TEST(ParamReorder, host_order_survives_a_settings_file)
{
	const Dsp dsp = make_dsp(5);
	ParamReorder saved;
	saved.init(dsp);
	saved.load_settings(root_with_list({ "4", "3", "0", "1", "2" }));

	plx_test::TempDir dir;
	const std::string path = dir.file("plugin.cfg.txt");
	basic::SettingMgrInterface mgr_out;
	ASSERT_EQ(0, mgr_out.register_client(saved));
	ASSERT_EQ(0, mgr_out.save_settings(path));

	// A second object with its own manager, so the order can only have come through the file.
	ParamReorder restored;
	restored.init(dsp);
	basic::SettingMgrInterface mgr_in;
	mgr_in.register_client(restored);
	ASSERT_EQ(0, mgr_in.load_settings(path));
	EXPECT_EQ((std::vector<int>{ 4, 3, 0, 1, 2 }), wrap_2_nat(restored));

	// A plug-in with more parameters keeps those slots and fills the rest.
	const Dsp bigger = make_dsp(7);
	// The file has entries for host indices 0 to 4; 5 and 6 have none and take their own index.
	ParamReorder grown;
	grown.init(bigger);
	basic::SettingMgrInterface mgr_grown;
	mgr_grown.register_client(grown);
	ASSERT_EQ(0, mgr_grown.load_settings(path));
	EXPECT_EQ((std::vector<int>{ 4, 3, 0, 1, 2, 5, 6 }), wrap_2_nat(grown));
}

// The host and audio threads map indices while the settings load: every
// answer is an index of the range, never one read from freed memory.
TEST(ParamReorderThreads, mapping_goes_on_while_the_settings_load)
{
	const Dsp dsp = make_dsp(64);
	ParamReorder r;
	r.init(dsp);
	std::vector<std::string> forward;
	std::vector<std::string> backward;
	for (int i = 0; i < 64; ++i)
	{
		forward.push_back(std::to_string(i) + "_f");
		backward.push_back(std::to_string(63 - i) + "_b");
	}
	// The first list is the identity and the second maps i to 63 - i, so every load changes the
	// whole map.
	const basic::ConfKeyMulti root_arr[2] { root_with_list(forward), root_with_list(backward) };
	std::atomic<bool> done { false };
	std::atomic<int> nbr_out { 0 };
	std::thread reader([&] {
		while (! done.load(std::memory_order_acquire))
		{
			for (int i = 0; i < 64; ++i)
			{
				// A load may fall between these two calls, so they need not be inverse to each
				// other; only the range is checked.
				const int nat = r.map_wrap_2_nat(i);
				const int wrap = r.map_nat_2_wrap(i);
				nbr_out.fetch_add((nat < 0 || nat >= 64 || wrap < 0 || wrap >= 64) ? 1 : 0, std::memory_order_relaxed);
			}
		}
	});
	for (int k = 0; k < 2000; ++k)
	{
		EXPECT_EQ(0, r.load_settings(root_arr[k % 2]));
	}
	// The release store pairs with the reader's acquire load; the reader loops until it sees this.
	done.store(true, std::memory_order_release);
	reader.join();
	EXPECT_EQ(0, nbr_out.load());
	// The last round has k = 1999, which is odd, so the backward list was loaded last.
	EXPECT_EQ(63, r.map_wrap_2_nat(0));
}
