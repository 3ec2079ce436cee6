/*
 * Exercises parameter descriptors from outside: the plain and normalized value pair, the order of
 * reacting and notifying on a write, and the building, printing and scanning of text within a
 * caller's buffer length. Small subclasses supply the virtual hooks, some of them silent, so what
 * a test sees beyond their fixed answers comes from the base class. The reaction hook and the
 * observer append to one shared trace, which has to be cleared before the step being measured.
 * Names are read through a helper that puts guard bytes behind the permitted length.
 */
#include "basic/str_fnc.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/params/ParamNamed.h"
#include "mppi/params/ParamNumbered.h"
#include "mppi/params/ParamReserved.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

// Records what happened, in order.
std::vector<std::string> g_trace;

// Appends to the same trace as Gain::do_set_val, so a single vector comparison shows both that the
// observer was told and that this came after the reaction.
class NotifyRecorder : public NotifiedInterface
{
public:
	void notify(NotifierInterface& src) override
	{
		_src_ptr = &src;
		g_trace.push_back("notify");
	}
	NotifierInterface* _src_ptr = nullptr;
};

// Plain value = 10 x normalized, unclamped.
class Gain : public ParamNumbered
{
public:
	void get_unit(char* buf, long len) const override { basic::strncpy_0(buf, "dB", len); }
	double denormalize_val(float norm) const override { return norm * 10.0; }
	float normalize_val(double val) const override { return float(val / 10.0); }

private:
	void do_get_name_prefix(char* buf, long len) const override { basic::strncpy_0(buf, "B", len); }
	void do_get_name(char* buf, long len) const override { basic::strncpy_0(buf, " Gain", len); }
	void do_set_val() override { g_trace.push_back("do_set_val"); }
	// The temporary from std::to_string lives until the end of the full expression, so its c_str()
	// stays valid during the copy.
	void do_print_val(char* buf, long len, double val) const override { basic::strncpy_0(buf, std::to_string(val).c_str(), len); }
	// Leaves ok alone, so a changed flag after scan_val on a Gain comes from the base class.
	double do_scan_val(const char*, bool&) const override { return 0.0; }
};

class Named : public ParamNamed
{
public:
	void get_unit(char* buf, long len) const override { basic::strncpy_0(buf, "", len); }
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }
	std::string _prefix = "Osc1 ";
	std::string _suffix;

private:
	void do_get_name_prefix(char* buf, long len) const override { basic::strncpy_0(buf, _prefix.c_str(), len); }
	// Writes nothing at all: the composition must cope.
	void do_get_name(char* buf, long len) const override
	{
		if (! _suffix.empty())
		{
			basic::strncpy_0(buf, _suffix.c_str(), len);
		}
	}
	void do_print_val(char*, long, double) const override {}
	// Sets ok itself, the opposite of Gain's hook: this success has to survive the clearing that
	// scan_val does first.
	double do_scan_val(const char*, bool& ok) const override { ok = true; return 1.0; }
};

std::string name_of(NormalizedParamInterface const& p, long len)
{
	// The extra 8 bytes are guards. With len 4 the buffer has 12 bytes, and bytes 4 to 11 must
	// still be 'X' after the call.
	std::vector<char> buf(size_t(len) + 8, 'X');
	p.get_name(buf.data(), len);
	// Nothing past the given length is touched.
	for (size_t i = size_t(len); i < buf.size(); ++i)
	{
		EXPECT_EQ('X', buf[i]) << "written past the buffer at " << i;
	}
	// strnlen stops at len, so a name left without a terminator gives len characters and a failed
	// comparison instead of a read past the buffer.
	return std::string(buf.data(), strnlen(buf.data(), size_t(len)));
}

}  // namespace

TEST(NormalizedParamInterface, fresh_object_is_zero_with_level_minus_one)
{
	Gain p;
	EXPECT_EQ(0.0, p.get_val());
	EXPECT_EQ(0.0f, p.get_norm_val());
	EXPECT_EQ(-1, p.get_automation_level());
	EXPECT_EQ(0.0f, p.get_mod(-1));
	EXPECT_EQ(-1, p.get_param_nbr());
	EXPECT_EQ(NormalizedParamInterface::RangeType_CONTINUOUS, p.get_range_type());
	EXPECT_TRUE(p.is_morphable());
}

TEST(NormalizedParamInterface, init_is_silent_and_writes_notify_after_reacting)
{
	// The trace is shared by the tests here, so entries left by an earlier one are dropped first.
	g_trace.clear();
	Gain p;
	NotifyRecorder obs;
	p.set_observer(&obs);
	// The arguments are the plain value, the automation level and the zero-based number. Plain 5.0
	// is 5.0 / 10 = 0.5 normalized.
	p.init(5.0, 3, 0);
	EXPECT_TRUE(g_trace.empty());
	EXPECT_EQ(5.0, p.get_val());
	EXPECT_FLOAT_EQ(0.5f, p.get_norm_val());
	EXPECT_EQ(3, p.get_automation_level());

	// Unchanged value: still reacts and notifies, in that order.
	p.set_val(5.0);
	EXPECT_EQ((std::vector<std::string>{ "do_set_val", "notify" }), g_trace);
	EXPECT_EQ(static_cast<NotifierInterface*>(&p), obs._src_ptr);

	g_trace.clear();
	// 1.5 lies outside the usual 0 to 1 and must be stored as it is: Gain does not clamp, so the
	// plain value is 1.5 x 10 = 15.
	p.set_norm_val(1.5f);
	EXPECT_EQ((std::vector<std::string>{ "do_set_val", "notify" }), g_trace);
	EXPECT_EQ(1.5f, p.get_norm_val());
	EXPECT_DOUBLE_EQ(15.0, p.get_val());
	EXPECT_DOUBLE_EQ(15.0, p.get_mod_val(3));

	// No observer: nothing to tell.
	g_trace.clear();
	p.set_observer(nullptr);
	p.set_val(2.0);
	EXPECT_EQ((std::vector<std::string>{ "do_set_val" }), g_trace);
}

TEST(NormalizedParamInterface, scan_val_clears_ok_before_parsing)
{
	Gain g;
	// Starts true because Gain's hook never writes it: false afterwards proves the clearing.
	bool ok = true;
	g.scan_val("1", ok);
	EXPECT_FALSE(ok);
	Named n;
	ok = false;
	EXPECT_EQ(1.0, n.scan_val("x", ok));
	EXPECT_TRUE(ok);
}

TEST(ParamNumbered, name_is_prefix_number_plus_one_suffix_cut_to_the_buffer)
{
	Gain p;
	p.init(0.0, 0, 0);
	EXPECT_EQ("B1 Gain", name_of(p, 64));
	p.init(0.0, 0, 9);
	EXPECT_EQ(9, p.get_param_nbr());
	EXPECT_EQ("B10 Gain", name_of(p, 64));

	// Number 11 shows as 12, so the whole name "B12 Gain" has 8 characters. The length includes
	// the terminator: 9 holds everything, 8 loses the last letter, and 1 leaves room for the
	// terminator alone.
	p.init(0.0, 0, 11);
	struct Case { long len; const char* name; };
	const Case cases[] = {
		{ 4, "B12" }, { 5, "B12 " }, { 3, "B1" }, { 2, "B" }, { 1, "" }, { 8, "B12 Gai" }, { 9, "B12 Gain" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.name, name_of(p, c.len)) << c.len;
	}
}

TEST(ParamNamed, name_joins_prefix_name_suffix_and_copes_with_silent_hooks)
{
	Named p;
	p.init(0.25, 7, "Cutoff");
	EXPECT_EQ(0.25, p.get_val());
	EXPECT_EQ(7, p.get_automation_level());
	EXPECT_EQ("Osc1 Cutoff", name_of(p, 64));
	p._suffix = " (L)";
	EXPECT_EQ("Osc1 Cutoff (L)", name_of(p, 64));
	// Length 9 leaves 8 characters: "Osc1 " takes 5 and the name gets the other 3.
	EXPECT_EQ("Osc1 Cut", name_of(p, 9));
	EXPECT_EQ("Osc", name_of(p, 4));
	p._prefix.clear();
	EXPECT_EQ("Cutoff (L)", name_of(p, 64));

	// A zero-length buffer is left alone.
	char c = 'X';
	p.get_name(&c, 0);
	EXPECT_EQ('X', c);
}

TEST(ParamReserved, texts_and_identity)
{
	ParamReserved p;
	EXPECT_EQ("Reserved", name_of(p, 32));
	EXPECT_EQ("Res", name_of(p, 4));
	// Starts with text in it, so a get_unit that wrote nothing would fail the check.
	char unit_0[4] = "abc";
	p.get_unit(unit_0, sizeof(unit_0));
	EXPECT_STREQ("", unit_0);
	EXPECT_EQ(0.75, p.denormalize_val(0.75f));
	EXPECT_EQ(0.75f, p.normalize_val(0.75));
}

TEST(ParamReserved, print_uses_six_characters_and_the_buffer_length)
{
	ParamReserved p;
	struct Case { double val; long len; const char* txt; };
	// The length again counts the terminator, so 4 keeps "0.5" of "0.5000". 12345 fills five
	// places and shows no bare decimal point.
	const Case cases[] = {
		{ 0.5, 32, "0.5000" }, { 12345.0, 32, "12345" }, { 0.0, 32, "0.0000" }, { 1.0, 32, "1.0000" },
		{ 0.5, 4, "0.5" }, { 0.5, 1, "" },
	};
	for (auto const& c : cases)
	{
		p.init(c.val, 0);
		char buf_0[40];
		std::memset(buf_0, 'X', sizeof(buf_0));
		p.print_val(buf_0, c.len);
		EXPECT_STREQ(c.txt, buf_0) << c.val;
		// The first byte behind the permitted length must keep its fill value.
		EXPECT_EQ('X', buf_0[c.len]);
	}
}

TEST(ParamReserved, scan_clamps_to_unit_range_and_rejects_non_numbers)
{
	ParamReserved p;
	struct Case { const char* txt; bool ok; double val; };
	// Finite numbers out of range are clamped, as 2.5 becomes 1, but infinity and NaN are rejected
	// with 0. Leading blanks and trailing text do not spoil a number.
	const Case cases[] = {
		{ "2.5", true, 1.0 }, { "-3", true, 0.0 }, { "0.25", true, 0.25 }, { " 0.5xyz", true, 0.5 },
		{ "abc", false, 0.0 }, { "", false, 0.0 }, { "nan", false, 0.0 }, { "inf", false, 0.0 },
	};
	for (auto const& c : cases)
	{
		bool ok = false;
		const double val = p.scan_val(c.txt, ok);
		EXPECT_EQ(c.ok, ok) << c.txt;
		EXPECT_EQ(c.val, val) << c.txt;
	}
}
