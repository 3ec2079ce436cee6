/*
 * Tests the choice of MIDI devices by id, by name and from settings, over two recording back ends.
 * A test calls the dispatcher, which gathers the device lists of its back ends, asks them for the
 * device that belongs to an id and hands it to the manager. Back ends and devices write their
 * calls as text into one shared trace, so an expected trace fixes the order of calls across
 * objects. Objects must be connected and back ends registered before the manager's init scans
 * them, and take() empties the trace between steps.
 */
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/midi/MidiDevSelCompInterface.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiInInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiOutInterface.h"

#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;

namespace
{

typedef std::vector<std::string> Trace;

// Devices that write their calls into a shared trace and fail on demand.
template <class Base>
class FakeDev : public Base
{
public:
	FakeDev(std::string const& name, Trace& trace) : _name(name), _trace(trace) {}
	int connect() override { return log("connect", _connect_ret); }
	int disconnect() override { return log("disconnect", _disconnect_ret); }
	void process_pre() override {}
	void process_post() override {}
	int save_settings(basic::ConfKeyMulti& key) override
	{
		// The device writes its own name beside what the dispatcher saves, so a later load can
		// show in the trace whose settings it was given.
		key.push_back(basic::ConfKeyData("own", _name));
		return log("save", _save_ret);
	}
	// The value found under "own" becomes part of the trace line. Without such a key the text is
	// empty and the line ends with a blank, as in "B Out 1 load ".
	int load_settings(basic::ConfKeyMulti const& key) override { return log("load " + key.get_key_str("own"), 0); }
	int init() override { return log("init", _init_ret); }
	void restore() override { log("restore", 0); }

	// Answers of the calls, 0 for success. A test changes them to force a failure; the call is
	// traced all the same, since log() writes first and then returns the value.
	int _connect_ret = 0;
	int _disconnect_ret = 0;
	int _save_ret = 0;
	int _init_ret = 0;

private:
	int log(std::string const& what, int ret)
	{
		_trace.push_back(_name + " " + what);
		return ret;
	}
	std::string _name;
	// Held by reference, so the trace must outlive the device.
	Trace& _trace;
};

class FakeIn : public FakeDev<MidiInInterface>
{
public:
	using FakeDev::FakeDev;
	int read_from_memory(const unsigned char*, long) override { return 0; }
	int write_to_memory(unsigned char*) const override { return 0; }
	long get_object_size() const override { return 0; }

private:
	void do_reset_time_stamp(long) override {}
	void do_set_pitch_bend_range(float) override {}
	double do_get_pitch_bend_range(int) const override { return 2.0; }
};

typedef FakeDev<MidiOutInterface> FakeOut;

// A back end of n inputs and n outputs named "<prefix> In k" / "<prefix> Out k".
class FakeComp : public MidiDevSelCompInterface
{
public:
	FakeComp(std::string const& prefix, int n, Trace& trace) : _prefix(prefix), _trace(trace)
	{
		for (int k = 0; k < n; ++k)
		{
			// The device gets the same name that the scan methods report below, so a trace line
			// can be matched with a listed entry.
			_in_list.push_back(std::make_unique<FakeIn>(prefix + " In " + std::to_string(k), trace));
			_out_list.push_back(std::make_unique<FakeOut>(prefix + " Out " + std::to_string(k), trace));
		}
	}
	int init() override { _trace.push_back(_prefix + " init"); return _init_ret; }

	std::vector<std::unique_ptr<FakeIn>> _in_list;
	std::vector<std::unique_ptr<FakeOut>> _out_list;
	int _init_ret = 0;
	int _scan_ret = 0;

private:
	void do_restore() override { _trace.push_back(_prefix + " restore"); }
	int do_configure_dev_in(int id) override { _trace.push_back(_prefix + " configure in " + std::to_string(id)); return 0; }
	int do_configure_dev_out(int id) override { _trace.push_back(_prefix + " configure out " + std::to_string(id)); return 0; }
	int do_scan_dev_in(int) override
	{
		for (size_t k = 0; k < _in_list.size(); ++k)
		{
			use_dispatcher()->add_dev_in({ _prefix + " In " + std::to_string(k), false });
		}
		return _scan_ret;
	}
	int do_scan_dev_out(int) override
	{
		for (size_t k = 0; k < _out_list.size(); ++k)
		{
			use_dispatcher()->add_dev_out({ _prefix + " Out " + std::to_string(k), false });
		}
		return 0;
	}
	int do_select_dev_in(int id, MidiInInterface*& dev) override
	{
		// The id counts over all back ends, so the start id turns it into an index here. With one
		// "A" input before it, "B" starts at 1, and id 2 gives _in_list[1], the device "B In 1".
		// The list keeps ownership; the caller gets a plain pointer.
		dev = _in_list[size_t(id - get_start_id_in())].get();
		return 0;
	}
	int do_select_dev_out(int id, MidiOutInterface*& dev) override
	{
		dev = _out_list[size_t(id - get_start_id_out())].get();
		return 0;
	}
	int do_remove_dev_in() override { _trace.push_back(_prefix + " remove in"); return 0; }
	int do_remove_dev_out() override { _trace.push_back(_prefix + " remove out"); return 0; }

	std::string _prefix;
	Trace& _trace;
};

}  // namespace

namespace
{

// A manager, a dispatcher and two back ends ("A" with one device per side,
// "B" with two), scanned as the manager's init does.
class DevSelFixture : public ::testing::Test
{
protected:
	DevSelFixture()
	{
		// Connecting comes first, then the back ends in the order that decides their ids, then
		// init, which scans what is registered by then. The trace is cleared last so that a test
		// sees just its own calls.
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
		_sel.register_dev_list(_comp_a);
		_sel.register_dev_list(_comp_b);
		_mgr.init();
		_trace.clear();
	}

	Trace take()
	{
		// Returns the lines so far and leaves the shared trace empty, so the next expectation
		// starts from nothing.
		Trace t;
		t.swap(_trace);
		return t;
	}

	// Declared before the back ends, which keep a reference to it: it is built before them and
	// destroyed after them.
	Trace _trace;
	plx_test::DspStub _dsp;
	plx_test::MidiTrace _client;
	plx_test::PluginCmdRecorder _cmd;
	MidiDevSelDispatcher _sel;
	MidiMgr _mgr;
	FakeComp _comp_a { "A", 1, _trace };
	FakeComp _comp_b { "B", 2, _trace };
};

}  // namespace

TEST(MidiDevSelDispatcher, without_components_nothing_is_listed_or_selected)
{
	plx_test::DspStub dsp;
	plx_test::MidiTrace client;
	plx_test::PluginCmdRecorder cmd;
	MidiDevSelDispatcher sel;
	MidiMgr mgr;
	mgr.connect_obj(client, dsp, sel, cmd);
	EXPECT_EQ(&mgr, sel.use_midi_mgr());
	mgr.init();
	EXPECT_TRUE(mgr.are_devices_scanned());
	EXPECT_TRUE(sel.are_devices_scanned());
	EXPECT_EQ(0, sel.get_nbr_dev_in());
	// Having no back end is not an error: init succeeds, and asking for default devices also
	// answers 0 while both ids stay at -1, the value for no device.
	EXPECT_EQ(0, sel.init());
	EXPECT_TRUE(sel.is_initialised());
	EXPECT_EQ(0, sel.select_default_dev(true, true));
	EXPECT_EQ(-1, sel.get_dev_in_cur_id());
	EXPECT_EQ(-1, sel.get_dev_out_cur_id());
	EXPECT_EQ(nullptr, mgr.get_input_device());
}

TEST_F(DevSelFixture, scanning_numbers_each_back_end_after_the_one_before)
{
	// One input of "A" and two of "B" give the ids 0, 1 and 2. Id 2 is therefore "B In 1", and on
	// the output side id 1 is "B Out 0".
	ASSERT_EQ(3, _sel.get_nbr_dev_in());
	EXPECT_EQ("A In 0", _sel.get_dev_in_prop(0)._name);
	EXPECT_EQ("B In 1", _sel.get_dev_in_prop(2)._name);
	EXPECT_EQ("B Out 0", _sel.get_dev_out_prop(1)._name);
	EXPECT_EQ(0, _comp_a.get_start_id_in());
	EXPECT_EQ(1, _comp_a.get_nbr_dev_in());
	EXPECT_EQ(1, _comp_b.get_start_id_out());
	EXPECT_EQ(2, _comp_b.get_nbr_dev_out());

	// The first back end that fails ends the initialisation: its code is passed on, "B" is not
	// asked, and the dispatcher stays uninitialised.
	_comp_a._init_ret = -7;
	EXPECT_EQ(-7, _sel.init());
	EXPECT_EQ((Trace { "A init" }), take());
	EXPECT_FALSE(_sel.is_initialised());
}

TEST_F(DevSelFixture, selection_hands_over_a_connected_device_and_tells_the_others_to_let_go)
{
	EXPECT_EQ(0, _sel.select_dev_in(2));
	// The back end that does not own the new device lets go before the device is connected. "B"
	// gets no remove call, as it owns id 2.
	EXPECT_EQ((Trace { "A remove in", "B In 1 connect" }), take());
	EXPECT_EQ(2, _sel.get_dev_in_cur_id());
	EXPECT_EQ(_comp_b._in_list[1].get(), _mgr.get_input_device());

	// The same id again: disconnected and connected again.
	EXPECT_EQ(0, _sel.select_dev_in(2));
	EXPECT_EQ((Trace { "B In 1 disconnect", "A remove in", "B In 1 connect" }), take());

	// -1 means no device, so no back end owns the choice and both are told to let go after the
	// disconnect.
	EXPECT_EQ(0, _sel.select_dev_in(-1));
	EXPECT_EQ((Trace { "B In 1 disconnect", "A remove in", "B remove in" }), take());
	EXPECT_EQ(nullptr, _mgr.get_input_device());

	// With three inputs the valid ids end at 2, and below -1 nothing is valid. A refused id
	// touches neither device nor back end, which the empty trace shows.
	EXPECT_EQ(MidiDevSelectorInterface::Err_INVALID_ID, _sel.select_dev_in(3));
	EXPECT_EQ(MidiDevSelectorInterface::Err_INVALID_ID, _sel.select_dev_out(-2));
	EXPECT_TRUE(take().empty());
}

TEST_F(DevSelFixture, failures_leave_the_documented_state)
{
	ASSERT_EQ(0, _sel.select_dev_out(0));
	// The old device refuses to disconnect, so the change is given up before the new one is
	// touched.
	_comp_a._out_list[0]->_disconnect_ret = -5;
	EXPECT_EQ(-5, _sel.select_dev_out(1));   // nothing changes
	EXPECT_EQ(0, _sel.get_dev_out_cur_id());
	EXPECT_EQ(_comp_a._out_list[0].get(), _mgr.get_output_device());

	_comp_a._out_list[0]->_disconnect_ret = 0;
	// Here the old output has already gone when the new one fails to connect, so neither is left
	// and the id falls back to -1.
	_comp_b._out_list[0]->_connect_ret = -6;
	EXPECT_EQ(-6, _sel.select_dev_out(1));   // no output afterwards
	EXPECT_EQ(-1, _sel.get_dev_out_cur_id());
	EXPECT_EQ(nullptr, _mgr.get_output_device());
}

TEST_F(DevSelFixture, names_select_ignoring_case_and_unknown_names_select_none)
{
	struct Case { const char* name; int id; };
	// The cases run in this order on one dispatcher: "none" and "B In 7" each need to end at -1,
	// "none" straight after a valid choice. An unknown name still answers 0, since selecting no
	// device counts as success.
	const Case cases[] = { { "b in 1", 2 }, { "A IN 0", 0 }, { "none", -1 }, { "B In 7", -1 }, { "B In 0", 1 } };
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(0, _sel.select_dev_in(std::string(c.name)));
		EXPECT_EQ(c.id, _sel.get_dev_in_cur_id());
	}
	// The flags choose the sides. The input goes to id 0, while the output, not asked for, stays
	// at -1.
	EXPECT_EQ(0, _sel.select_default_dev(true, false));
	EXPECT_EQ(0, _sel.get_dev_in_cur_id());
	EXPECT_EQ(-1, _sel.get_dev_out_cur_id());
}

TEST_F(DevSelFixture, settings_keep_the_choice_by_name_with_the_device_settings)
{
	ASSERT_EQ(0, _sel.select_dev_in(1));
	take();
	basic::ConfKeyMulti midi("midi");
	ASSERT_EQ(0, _sel.save_settings(midi));
	EXPECT_EQ((Trace { "B In 0 save" }), take());   // no output: its device is not asked
	EXPECT_EQ("B In 0", midi.get_key_str("port_in/name"));
	EXPECT_EQ("B In 0", midi.get_key_str("port_in/own"));
	EXPECT_EQ("none", midi.get_key_str("port_out/name"));

	// Names in another case select the same devices; each device reads its own key.
	midi.set_key_str("port_in/name", "a in 0");
	midi.set_key_str("port_out/name", "B OUT 1");
	ASSERT_EQ(0, _sel.load_settings(midi));
	EXPECT_EQ(0, _sel.get_dev_in_cur_id());
	EXPECT_EQ(2, _sel.get_dev_out_cur_id());
	const Trace loaded = take();
	// Both loads come at the end, input before output, after the devices were selected. The input
	// changed to "A In 0" but its key still holds what "B In 0" saved, hence the mixed text;
	// "port_out" has no "own" key, hence the empty one.
	EXPECT_EQ("A In 0 load B In 0", loaded[loaded.size() - 2]);
	EXPECT_EQ("B Out 1 load ", loaded.back());

	// A tree without "port_in" leaves the input as it was.
	EXPECT_EQ(0, _sel.load_settings(basic::ConfKeyMulti("midi")));
	EXPECT_EQ(0, _sel.get_dev_in_cur_id());

	// A failing device save adds nothing of its side.
	_comp_a._in_list[0]->_save_ret = -9;
	basic::ConfKeyMulti other("midi");
	// Output 2 is still selected, yet no key for it appears either: the failure on the input side
	// ends the save.
	EXPECT_EQ(-9, _sel.save_settings(other));
	EXPECT_EQ(0, other.get_nbr_keys());
}

TEST_F(DevSelFixture, configuration_and_restore)
{
	ASSERT_EQ(0, _sel.select_dev_in(2));
	take();
	EXPECT_EQ(0, _sel.configure_dev_in());
	// Just the back end that owns the device is asked, and it gets the id counted over all back
	// ends.
	EXPECT_EQ((Trace { "B configure in 2" }), take());

	_sel.restore();
	EXPECT_EQ((Trace { "A restore", "B restore" }), take());
	EXPECT_EQ(0, _sel.get_nbr_dev_in());
	EXPECT_EQ(0, _sel.get_nbr_dev_out());
	// After a restore the back ends have lost their id ranges as well: the start id is -1 and the
	// count 0 until another scan.
	EXPECT_EQ(-1, _comp_b.get_start_id_in());
	EXPECT_EQ(0, _comp_b.get_nbr_dev_in());
	basic::ConfKeyMulti midi("midi");
	EXPECT_EQ(0, _sel.save_settings(midi));   // a stale id names no device
}
