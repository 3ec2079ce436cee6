/*
 * Drives a test plug-in through the two entry points a host uses, the dispatcher and
 * processReplacing, and compares what its DSP part, its editor and the recording host each saw.
 * The fixture tests begin with open(), which wires the parts together, act through call() or a
 * method of the plug-in, then run block() and look at the bank or tempo that arrived in the DSP
 * part. Chunk tests save state as plain bytes, damage or rebuild it, and hand it back through
 * set_chunk(). The tests outside the fixture build their own plug-in with other parameter counts
 * or a MIDI trace, and end it with EffOpcode_CLOSE themselves.
 */
#include "mppi/host/BankManager.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/TimeInfo.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstEvents.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/vst2linux/Vst2TestPlugin.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace mppi::vst2;
using plx_test::PartCount;
using plx_test::TestDsp;
using plx_test::TestGui;
using plx_test::TestPlugin;

// Gives the tempo the test sets; no time information when unavailable.
class TempoHost : public mppi::HostDspInterface
{
public:
	int init() override { return 0; }
	double get_property(const char*) const override { return 0; }
	void get_time_info(mppi::TimeInfo& info) const override
	{
		info._unavailable_flag = _unavailable;
		// The tempo is written only on request and when available; otherwise the caller's field
		// keeps what it held, and the flag alone tells that it means nothing.
		if (! _unavailable && info._tempo_flag)
		{
			info._tempo = _tempo;
		}
	}
	bool is_input_connected(int, int) const override { return false; }
	bool is_output_connected(int, int) const override { return false; }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }
	void* use_copperlan_mgr() override { return nullptr; }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int, float, int) override { return true; }
	bool set_param_host_only(int, float, int) override { return true; }
	bool set_param_pi_only(int, float, int) override { return true; }
	void set_program(mppi::ProgramSlot const&, int) override {}
	void take_program(int) override {}
	mppi::ParamReorder* use_param_reorder() override { return nullptr; }
	void update_bank(mppi::BankManager const&) override {}

	double _tempo = 120;
	bool _unavailable = false;

protected:
	int do_start_bkg_thread() override { return 0; }
	void do_stop_bkg_thread() override {}
	std::string do_get_plugin_dir() override { return std::string(); }
};

// Builds a bank whose programs can be told apart by value, by extra bytes and by name. With 3
// programs the parameters of programs 0, 1 and 2 are 0.25, 0.5 and 0.75: the divisor is one more
// than the count, so no value falls on 0 or 1, where a cleared or clamped parameter could pass for
// a good one.
mppi::BankManager make_program_bank(int nbr_prog, int nbr_param, long nbr_extra)
{
	mppi::BankManager bank(nbr_prog);
	for (int p = 0; p < nbr_prog; ++p)
	{
		bank[p].set_nbr_param(nbr_param);
		bank[p].set_extra_byte_size(nbr_extra);
		for (long b = 0; b < nbr_extra; ++b)
		{
			// The cast keeps the low 8 bits, so long extra data repeats: program 1, byte 240 gives
			// 256, stored as 0. With 2 extra bytes, program 2 holds 32 and 33.
			bank[p].set_extra_byte(b, uint8_t(p * 16 + b));
		}
		for (int i = 0; i < nbr_param; ++i)
		{
			bank[p].set_param(i, float(p + 1) / float(nbr_prog + 1));
		}
		bank[p].set_name("Prog " + std::to_string(p));
	}
	return bank;
}

class Vst2ProgramFixture : public ::testing::Test
{
protected:
	// The fixture deletes none of the parts itself; closing through the dispatcher is its one act
	// of release. Members are destroyed after this body, so the hosts and the counter are still
	// alive while the plug-in closes. The null test covers a test that never called open().
	~Vst2ProgramFixture() override
	{
		if (_effect_ptr != nullptr)
		{
			_effect_ptr->dispatcher(_effect_ptr, EffOpcode_CLOSE, 0, 0, nullptr, 0);
		}
	}

	// Must come before block(), call() and the helpers built on them, which use _effect_ptr
	// unchecked. The same nbr_param goes to the DSP part and to the bank, so both agree on the
	// parameter count, and the bank has 3 programs whatever the arguments. The recording host is
	// attached before init(), so that calls made during set-up already find it.
	void open(int nbr_param = 3, long nbr_extra = 2, bool with_gui = true)
	{
		_dsp_ptr = new TestDsp(_count);
		for (int i = 0; i < nbr_param; ++i)
		{
			_dsp_ptr->add_param("P" + std::to_string(i), 0, 10);
		}
		_dsp_ptr->set_host(_tempo_host);
		_gui_ptr = with_gui ? new TestGui(_count) : nullptr;
		_plugin_ptr = new TestPlugin(&plx_test::RecordingHost::callback, _dsp_ptr, _gui_ptr, make_program_bank(3, nbr_param, nbr_extra));
		_effect_ptr = _plugin_ptr->getAeffect();
		_effect_ptr->user = &_host;
		_plugin_ptr->init();
		_plugin_ptr->set_default_state();
	}

	// Renders 4 stereo frames without inputs. The tests use it as one turn of the audio thread: a
	// bank or tempo given before it is looked for in the DSP part after it.
	void block()
	{
		float l[4] = {};
		float r[4] = {};
		float* out[2] = { l, r };
		_effect_ptr->processReplacing(_effect_ptr, nullptr, out, 4);
	}

	intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, index, value, ptr, 0);
	}

	// The effect sets the pointer and returns the size; the bytes are copied at once, so the
	// result does not depend on how long that memory stays valid or on later calls. A size of 0 or
	// less gives an empty vector.
	std::vector<uint8_t> chunk(bool preset)
	{
		void* data = nullptr;
		const intptr_t size = call(EffOpcode_GET_CHUNK, preset ? 1 : 0, 0, &data);
		if (size <= 0)
		{
			return {};
		}
		const uint8_t* p = static_cast<const uint8_t*>(data);
		return std::vector<uint8_t>(p, p + size);
	}

	// Returns the plug-in's answer, 1 for a chunk taken and 0 for one refused. Empty data goes out
	// as a null pointer with size 0.
	intptr_t set_chunk(std::vector<uint8_t> data, bool preset)
	{
		// A copy of exactly the given size, so a read past it is caught.
		std::vector<uint8_t> copy(data);
		return call(EffOpcode_SET_CHUNK, preset ? 1 : 0, intptr_t(copy.size()), copy.empty() ? nullptr : copy.data());
	}

	std::string prog_name(int index)
	{
		char buf[128];
		// Filling with 'x' first means the end of the name has to come from the plug-in's own
		// terminator, not from zeros already in the buffer.
		std::memset(buf, 'x', sizeof(buf));
		return call(EffOpcode_GET_PROGRAM_NAME_INDEXED, index, 0, buf) != 0 ? std::string(buf) : std::string("<none>");
	}

	// The DSP part and the editor receive this by reference, so it has to outlive them.
	PartCount _count;
	plx_test::RecordingHost _host;
	TempoHost _tempo_host;
	TestDsp* _dsp_ptr = nullptr;
	TestGui* _gui_ptr = nullptr;
	TestPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

TEST_F(Vst2ProgramFixture, two_posts_deliver_only_the_second_with_one_display_update)
{
	open();
	block();  // the bank of construction
	const int taken = _dsp_ptr->_nbr_bank_taken.load();
	_host._call_arr.clear();

	// A block with nothing new posted takes no bank and tells the host nothing; the counts after
	// the two posts are measured from here.
	block();
	EXPECT_EQ(_dsp_ptr->_nbr_bank_taken.load(), taken);
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 0);

	mppi::BankManager a = make_program_bank(3, 3, 2);
	a[0].set_name("first");
	// The two banks differ only in the name of program 0, so that name tells which post arrived.
	mppi::BankManager b = a;
	b[0].set_name("second");
	_plugin_ptr->update_bank_from_gui(a);
	_plugin_ptr->update_bank_from_gui(b);
	block();
	EXPECT_EQ(_dsp_ptr->_nbr_bank_taken.load(), taken + 1);
	EXPECT_STREQ(_dsp_ptr->_bank[0].get_name(), "second");
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 1);
	// The host lists what the DSP part plays.
	EXPECT_EQ(prog_name(0), "second");
}

// A host marks its program modified when told of a display change: what
// the host did itself (a program, a chunk, the plug-in's own set-up) comes
// back as no news; what the editor changes does.
TEST_F(Vst2ProgramFixture, only_changes_the_host_did_not_make_are_reported_to_it)
{
	open();
	block();
	// Saved before the cases run, so the bank chunk case gives back the plug-in's own earlier
	// state.
	const std::vector<uint8_t> bank_chunk = chunk(false);
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 0) << "the plug-in's own set-up";
	struct Case
	{
		char const* what;
		std::function<void ()> act;
		int nbr_reports;
	};
	Case const case_arr[] = {
		{ "a program chosen by the host", [this] { call(EffOpcode_SET_PROGRAM, 0, 2); }, 0 },
		{ "a preset chunk set by the host", [this] { set_chunk(chunk(true), true); }, 0 },
		{ "a bank chunk set by the host", [this, &bank_chunk] { set_chunk(bank_chunk, false); }, 0 },
		{ "a program the editor chose", [this] { _plugin_ptr->set_program_pi_and_host(make_program_bank(1, 3, 2)[0], 200, false, true); }, 1 },
		{ "a bank the editor stored", [this] { _plugin_ptr->update_bank_from_gui(make_program_bank(3, 3, 2)); }, 1 },
	};
	// The cases share one plug-in, so the host's list is cleared before each. Two blocks follow
	// the act: a report sent again on the second one would make the count 2 and fail the case.
	for (Case const& c : case_arr)
	{
		_host._call_arr.clear();
		c.act();
		block();
		block();
		EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), c.nbr_reports) << c.what;
	}
}

TEST_F(Vst2ProgramFixture, a_bank_from_the_dsp_part_reaches_the_editor_and_the_audio_thread)
{
	open();
	block();
	mppi::BankManager bank = make_program_bank(3, 3, 2);
	bank[2].set_name("from dsp");
	_plugin_ptr->update_bank_from_dsp(bank);
	// The editor has its copy as soon as the call returns, before a block is run; the DSP part is
	// checked only after the next block.
	ASSERT_EQ(_gui_ptr->_bank_arr.size(), 1u);
	EXPECT_STREQ(_gui_ptr->_bank_arr[0][2].get_name(), "from dsp");
	block();
	EXPECT_STREQ(_dsp_ptr->_bank[2].get_name(), "from dsp");
	EXPECT_EQ(prog_name(2), "from dsp");
}

TEST_F(Vst2ProgramFixture, tempo_reaches_the_dsp_part_once_per_real_change)
{
	open();
	struct Step
	{
		double tempo;
		bool unavailable;
	};
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	// Of these 11 steps 3 get through. 120 is new and its repeat is not; 121.5 is new; 0, -60, nan
	// and infinity are no usable tempo, and 1e300 is finite as a double but beyond the range of a
	// float. The 90 marked unavailable is not read, and the 121.5 after it equals the last tempo
	// passed on, which the bad values must not have replaced. The final 90 is a real change.
	const Step step_arr[] = {
		{ 120, false }, { 120, false }, { 121.5, false }, { 0, false }, { -60, false },
		{ nan, false }, { inf, false }, { 1e300, false }, { 90, true }, { 121.5, false }, { 90, false }
	};
	for (Step const& s : step_arr)
	{
		_tempo_host._tempo = s.tempo;
		_tempo_host._unavailable = s.unavailable;
		block();
	}
	EXPECT_EQ(_dsp_ptr->_tempo_arr, (std::vector<float> { 120.f, 121.5f, 90.f }));
	EXPECT_EQ(_plugin_ptr->_gui_tempo_arr, (std::vector<double> { 120, 121.5, 90 }));
}

// The DSP part still gets its tempo; only the relay to the editor falls away. The relay list
// belongs to the plug-in object, so it can be read with no editor present.
TEST_F(Vst2ProgramFixture, without_editor_the_tempo_is_not_relayed)
{
	open(3, 2, false);
	block();
	EXPECT_EQ(_dsp_ptr->_tempo_arr.size(), 1u);
	EXPECT_TRUE(_plugin_ptr->_gui_tempo_arr.empty());
}

// Fixes the stored size, since a host gives back chunks saved earlier. For n = 3 and e = 2 a
// preset takes 76 + 12 + 2 = 90 bytes, and the bank of two programs 8 + 2 * 90 = 188. The chunks
// are asked for without init() or set_default_state(), so they have to be available before either.
TEST(Vst2ProgramChunk, preset_chunks_hold_76_plus_4n_plus_e_bytes)
{
	const struct
	{
		int n;
		long e;
	} case_arr[] = { { 0, 0 }, { 1, 0 }, { 3, 2 }, { 14, 1000 } };
	for (auto const& c : case_arr)
	{
		PartCount count;
		plx_test::RecordingHost host;
		TestDsp* dsp_ptr = new TestDsp(count);
		for (int i = 0; i < c.n; ++i)
		{
			dsp_ptr->add_param("P", 0, 1);
		}
		TestPlugin* plugin_ptr = new TestPlugin(&plx_test::RecordingHost::callback, dsp_ptr, nullptr, make_program_bank(2, c.n, c.e));
		AEffect* e = plugin_ptr->getAeffect();
		e->user = &host;
		void* data = nullptr;
		EXPECT_EQ(e->dispatcher(e, EffOpcode_GET_CHUNK, 1, 0, &data, 0), 76 + 4 * c.n + c.e) << c.n << " " << c.e;
		EXPECT_NE(data, nullptr);
		const intptr_t bank_size = e->dispatcher(e, EffOpcode_GET_CHUNK, 0, 0, &data, 0);
		EXPECT_EQ(bank_size, 8 + 2 * (76 + 4 * c.n + c.e));
		e->dispatcher(e, EffOpcode_CLOSE, 0, 0, nullptr, 0);
	}
}

TEST_F(Vst2ProgramFixture, a_preset_chunk_restores_and_pushes_every_parameter)
{
	open();
	call(EffOpcode_SET_PROGRAM, 0, 1);
	// Set in the DSP part only, while program 1 of the bank was built with 0.5: the 0.75 found
	// after the restore shows that a chunk saves the live values.
	_dsp_ptr->get_param_ref(1).set_norm_val(0.75f);
	std::vector<uint8_t> saved = chunk(true);
	ASSERT_EQ(saved.size(), 76u + 12 + 2);

	_dsp_ptr->get_param_ref(1).set_norm_val(0.1f);
	plx_test::ManualClock clock;
	clock.advance(10);  // past any earlier reservation
	_gui_ptr->_write_arr.clear();
	EXPECT_EQ(set_chunk(saved, true), 1);
	EXPECT_FLOAT_EQ(_dsp_ptr->get_param_ref(1).get_norm_val(), 0.75f);
	// All 3 parameters are written to the editor although only parameter 1 had changed.
	EXPECT_EQ(_gui_ptr->_write_arr.size(), 3u);
	EXPECT_EQ(call(EffOpcode_GET_PROGRAM), 1);
}

TEST_F(Vst2ProgramFixture, bad_chunks_answer_0_and_change_nothing)
{
	open();
	call(EffOpcode_SET_PROGRAM, 0, 1);
	const std::vector<uint8_t> preset = chunk(true);
	const std::vector<uint8_t> bank = chunk(false);
	const int set_program_before = _dsp_ptr->_nbr_set_program;

	for (bool is_preset : { true, false })
	{
		std::vector<uint8_t> const& good = is_preset ? preset : bank;
		// Tries each cut from 1 byte to one short of the full size, so a length check missing at
		// any field boundary shows up. Size 0 is left to the warning test.
		for (size_t len = 1; len < good.size(); ++len)
		{
			EXPECT_EQ(set_chunk(std::vector<uint8_t>(good.begin(), good.begin() + long(len)), is_preset), 0) << len;
		}
		std::vector<uint8_t> longer(good);
		longer.push_back(0);
		EXPECT_EQ(set_chunk(longer, is_preset), 0);
	}
	// Seeded mutations of both kinds: whatever they answer, nothing is read
	// past the chunk, and a refused one leaves the state.
	std::mt19937 rng(25);
	for (int round = 0; round < 400; ++round)
	{
		const bool is_preset = (round & 1) != 0;
		std::vector<uint8_t> data = is_preset ? preset : bank;
		// Overwrites 1 to 4 bytes with random values. A byte may be hit twice or receive the value
		// it had, and a changed parameter or name can still be well formed, so either answer is
		// allowed here.
		const int nbr_flip = 1 + int(rng() % 4);
		for (int f = 0; f < nbr_flip; ++f)
		{
			data[rng() % data.size()] = uint8_t(rng());
		}
		if (set_chunk(data, is_preset) != 0)
		{
			// Accepted: put the good state back for the next round.
			ASSERT_EQ(set_chunk(is_preset ? preset : bank, is_preset), 1);
		}
	}
	// Noise of 1 to 200 bytes has to be refused outright. The range includes 90, the exact size of
	// a preset here, so a matching length alone must not be enough.
	for (int round = 0; round < 100; ++round)
	{
		std::vector<uint8_t> data(1 + rng() % 200);
		for (uint8_t& b : data)
		{
			b = uint8_t(rng());
		}
		EXPECT_EQ(set_chunk(data, (round & 1) != 0), 0);
	}
	// The bank is compared byte for byte with the one saved at the start, so any trace left by a
	// refused chunk shows here. This works only because accepted mutations were undone above.
	EXPECT_EQ(chunk(false), bank);
	EXPECT_EQ(call(EffOpcode_GET_PROGRAM), 1);
	EXPECT_GE(_dsp_ptr->_nbr_set_program, set_program_before);
}

// A host restores a song and goes on: the log is where the user learns that
// the state it gave was refused, and why. One warning a refusal.
TEST_F(Vst2ProgramFixture, each_refused_chunk_writes_one_warning_naming_what_and_why)
{
	open();
	const std::vector<uint8_t> preset = chunk(true);
	mppi::BankManager four = make_program_bank(4, 3, 2);
	// A well-formed image of its own 4 programs, so the program count is the only ground for
	// refusing it.
	std::vector<uint8_t> four_image(size_t(four.get_object_size()));
	ASSERT_EQ(four.write_to_memory(four_image.data()), 0);
	std::vector<uint8_t> longer = preset;
	longer.push_back(0);
	struct Case
	{
		char const* what;
		std::vector<uint8_t> data;
		bool is_preset;
		std::string msg;
	};
	// The whole text is compared, sizes included. The 40 bytes are less than the 76 a preset needs
	// even without parameters, so its record cannot be complete. Program 0 is named because no
	// test step chose another one.
	const Case cases[] = {
		{ "cut program", std::vector<uint8_t>(preset.begin(), preset.begin() + 40), true,
		  "Vst2Plugin::setChunk the host's program of 40 bytes is refused: a record runs past its data; program 0 stays as it was." },
		{ "longer program", longer, true, "Vst2Plugin::setChunk the host's program of " + std::to_string(longer.size())
		  + " bytes is refused: it is " + std::to_string(preset.size()) + " bytes long by its own fields; program 0 stays as it was." },
		{ "four programs", four_image, false, "Vst2Plugin::setChunk the host's bank of " + std::to_string(four_image.size())
		  + " bytes is refused: it holds 4 programs, not 3; the bank stays as it was." },
		{ "no data", {}, false, "Vst2Plugin::setChunk the host's state is refused: it gives no data." },
	};
	for (auto const& c : cases)
	{
		plx_test::LogCapture log;
		uint8_t none = 0;
		// The empty case passes a valid pointer with size 0, where set_chunk() would pass null:
		// the size by itself has to be enough for the refusal.
		EXPECT_EQ(c.data.empty() ? call(EffOpcode_SET_CHUNK, 0, 0, &none) : set_chunk(c.data, c.is_preset), 0) << c.what;
		ASSERT_EQ(1u, log.lines().size()) << c.what;
		EXPECT_EQ(3, log.lines() [0].level) << c.what;
		EXPECT_EQ(c.msg, log.lines() [0].msg) << c.what;
	}
	// A chunk that is taken may still log, but only at levels above 3, the level of the refusals.
	plx_test::LogCapture log;
	EXPECT_EQ(set_chunk(preset, true), 1);
	for (auto const& l : log.lines())
	{
		EXPECT_GT(l.level, 3) << l.msg;
	}
}

TEST_F(Vst2ProgramFixture, a_bank_chunk_installs_the_bank_and_its_names)
{
	open();
	block();
	mppi::BankManager other = make_program_bank(3, 3, 2);
	other[1].set_name("Restored");
	// The image is written by the bank itself, without a plug-in, so this also checks that a bank
	// chunk has the same layout as write_to_memory() gives.
	std::vector<uint8_t> image(size_t(other.get_object_size()));
	ASSERT_EQ(other.write_to_memory(image.data()), 0);
	EXPECT_EQ(set_chunk(image, false), 1);
	// The name is already right before a block has run, while the DSP part is checked only after
	// one.
	EXPECT_EQ(prog_name(1), "Restored");
	block();
	EXPECT_STREQ(_dsp_ptr->_bank[1].get_name(), "Restored");

	// Another number of programs than the host knows is refused.
	mppi::BankManager four = make_program_bank(4, 3, 2);
	std::vector<uint8_t> four_image(size_t(four.get_object_size()));
	ASSERT_EQ(four.write_to_memory(four_image.data()), 0);
	EXPECT_EQ(set_chunk(four_image, false), 0);
	EXPECT_EQ(prog_name(1), "Restored");
}

TEST_F(Vst2ProgramFixture, programs_outside_the_bank_are_ignored_and_names_are_cut)
{
	open();
	call(EffOpcode_SET_PROGRAM, 0, 2);
	const int set_before = _dsp_ptr->_nbr_set_program;
	// With 3 programs, -1 and 3 lie just outside either end. The low 32 bits of 1 << 40 are all 0,
	// so narrowing the value before the range check would turn it into a valid request for program
	// 0.
	for (intptr_t bad : { intptr_t(-1), intptr_t(3), intptr_t(1) << 40 })
	{
		call(EffOpcode_SET_PROGRAM, 0, bad);
	}
	EXPECT_EQ(call(EffOpcode_GET_PROGRAM), 2);
	EXPECT_EQ(_dsp_ptr->_nbr_set_program, set_before);

	EXPECT_EQ(prog_name(3), "<none>");
	EXPECT_EQ(prog_name(-1), "<none>");

	std::string long_name(40, 'a');
	// The 'b' marks the place of the cut: the current program's name comes back as the 22
	// characters before it, and one character more would show it. The DSP part and the indexed
	// query keep all 40.
	long_name[22] = 'b';
	call(EffOpcode_SET_PROGRAM_NAME, 0, 0, long_name.data());
	EXPECT_EQ(_dsp_ptr->_prog_name, long_name);
	char buf[64];
	std::memset(buf, 'x', sizeof(buf));
	call(EffOpcode_GET_PROGRAM_NAME, 0, 0, buf);
	EXPECT_EQ(std::string(buf), std::string(22, 'a'));
	EXPECT_EQ(prog_name(2), long_name);
}

// The editor brought a program in by itself: the host is told it is the
// current one; nothing is loaded again, and the bank keeps its programs.
TEST_F(Vst2ProgramFixture, a_program_the_editor_took_becomes_the_current_one_unloaded)
{
	open();
	call(EffOpcode_SET_PROGRAM, 0, 0);
	const int set_before = _dsp_ptr->_nbr_set_program;
	_host._call_arr.clear();
	_plugin_ptr->take_program(2);
	EXPECT_EQ(call(EffOpcode_GET_PROGRAM), 2);
	EXPECT_EQ(_dsp_ptr->_nbr_set_program, set_before);
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 1);
	// 2 is already the current program, and -1 and 3 are outside the bank. None of them is a
	// change, so the count of display updates stays at 1.
	for (int bad : { 2, -1, 3 })
	{
		_plugin_ptr->take_program(bad);
	}
	EXPECT_EQ(call(EffOpcode_GET_PROGRAM), 2);
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 1);
	EXPECT_EQ(prog_name(0), "Prog 0");
	EXPECT_EQ(prog_name(2), "Prog 2");
}

TEST_F(Vst2ProgramFixture, without_midi_events_are_answered_and_ignored)
{
	open();
	// A note on, channel 1, key 60. The plug-in from open() was given no MIDI input, yet the host
	// still gets the answer 1.
	VstMidiEvent note {};
	note.type = EventType_MIDI;
	note.byteSize = sizeof(note);
	note.midiData[0] = char(0x90);
	note.midiData[1] = 60;
	note.midiData[2] = 100;
	VstEventsBlock<2> list {};
	list.numEvents = 1;
	list.events[0] = reinterpret_cast<VstEvent*>(&note);
	EXPECT_EQ(call(EffOpcode_PROCESS_EVENTS, 0, 0, &list), 1);
}

// Whatever the DSP part leaves in the outputs, the host gets numbers: a
// channel with a sample that is not finite is silenced, the others kept.
TEST_F(Vst2ProgramFixture, outputs_that_are_not_finite_are_silenced)
{
	open();
	ASSERT_GE(_effect_ptr->numOutputs, 2);
	for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
	{
		// The DSP part leaves the buffers as they are, so what is filled in here stands for its
		// output. One bad sample at index 1 clears the whole left channel, including the 0.5
		// before it.
		float l[4] = { 0.5f, bad, 0.25f, 0.0f };
		// The largest and the smallest numbers are finite and kept.
		float r[4] = { -std::numeric_limits<float>::max(), -0.5f, std::numeric_limits<float>::denorm_min(), 1.0f };
		float* out[2] = { l, r };
		_effect_ptr->processReplacing(_effect_ptr, nullptr, out, 4);
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ(0.0f, l[i]) << i;
		}
		EXPECT_EQ(1.0f, r[3]);
		EXPECT_EQ(-0.5f, r[1]);
		EXPECT_EQ(-std::numeric_limits<float>::max(), r[0]);
		EXPECT_EQ(std::numeric_limits<float>::denorm_min(), r[2]);
	}
}

TEST(Vst2ProgramMidi, only_midi_events_reach_the_midi_input)
{
	PartCount count;
	plx_test::RecordingHost host;
	plx_test::MidiTrace trace;
	TestDsp* dsp_ptr = new TestDsp(count);
	TestPlugin* plugin_ptr = new TestPlugin(&plx_test::RecordingHost::callback, dsp_ptr, nullptr, make_program_bank(2, 0, 0), &trace);
	AEffect* e = plugin_ptr->getAeffect();
	e->user = &host;
	plugin_ptr->init();
	plugin_ptr->set_default_state();

	VstMidiEvent note {};
	note.type = EventType_MIDI;
	note.byteSize = sizeof(note);
	note.deltaFrames = 3;
	note.midiData[0] = char(0x90);
	note.midiData[1] = 60;
	note.midiData[2] = 64;
	char dump[] = { char(0xF0), 1, char(0xF7) };
	VstMidiSysexEvent sysex {};
	sysex.type = EventType_SYSEX;
	sysex.byteSize = sizeof(sysex);
	sysex.dumpBytes = 3;
	sysex.sysexDump = dump;
	VstEventsBlock<2> list {};
	list.numEvents = 2;
	// The sysex event comes first, so if it got through, the first trace line would not be the
	// note's stamp of 3.
	list.events[0] = reinterpret_cast<VstEvent*>(&sysex);
	list.events[1] = reinterpret_cast<VstEvent*>(&note);
	// take() also empties the trace, which drops whatever set-up wrote before the events are sent.
	trace.take();
	EXPECT_EQ(e->dispatcher(e, EffOpcode_PROCESS_EVENTS, 0, 0, &list, 0), 1);
	const std::vector<std::string> lines = trace.take();
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines.front(), "ts 3");
	EXPECT_EQ(lines.size(), 3u);  // the note only: stamp, note on, raw command
	e->dispatcher(e, EffOpcode_CLOSE, 0, 0, nullptr, 0);
}

// A host's list holds as many pointers as numEvents says, past the two the record
// declares; empty entries and records shorter than their type are passed over.
TEST(Vst2ProgramMidi, a_long_list_is_read_whole_and_bad_entries_are_skipped)
{
	PartCount count;
	plx_test::RecordingHost host;
	plx_test::MidiTrace trace;
	TestDsp* dsp_ptr = new TestDsp(count);
	TestPlugin* plugin_ptr = new TestPlugin(&plx_test::RecordingHost::callback, dsp_ptr, nullptr, make_program_bank(2, 0, 0), &trace);
	AEffect* e = plugin_ptr->getAeffect();
	e->user = &host;
	plugin_ptr->init();
	plugin_ptr->set_default_state();

	constexpr int nbr_note = 5;
	VstMidiEvent notes[nbr_note] {};
	for (int n = 0; n < nbr_note; ++n)
	{
		notes[n].type = EventType_MIDI;
		// Leaves out the 8 bytes of the type and size fields themselves. The other MIDI tests give
		// the full sizeof, and both ways of counting have to be accepted.
		notes[n].byteSize = sizeof(VstMidiEvent) - 8;
		notes[n].deltaFrames = 10 + n;
		notes[n].midiData[0] = char(0x90);
		notes[n].midiData[1] = char(60 + n);
		notes[n].midiData[2] = 64;
	}
	notes[1].byteSize = 8;   // too short for a MIDI record
	// Order is note 0, null, the short note 1, note 2, null, notes 3 and 4. The stamps are 10 + n,
	// so 10, 12, 13 and 14 remain: a skipped entry must neither end the list nor shift the later
	// ones.
	VstEventsBlock<7> list {};
	list.numEvents = 7;
	list.events[0] = reinterpret_cast<VstEvent*>(&notes[0]);
	list.events[1] = nullptr;
	list.events[2] = reinterpret_cast<VstEvent*>(&notes[1]);
	list.events[3] = reinterpret_cast<VstEvent*>(&notes[2]);
	list.events[4] = nullptr;
	list.events[5] = reinterpret_cast<VstEvent*>(&notes[3]);
	list.events[6] = reinterpret_cast<VstEvent*>(&notes[4]);
	trace.take();
	EXPECT_EQ(e->dispatcher(e, EffOpcode_PROCESS_EVENTS, 0, 0, list.use(), 0), 1);
	std::vector<std::string> stamps;
	for (std::string const& line : trace.take())
	{
		// A note writes several lines to the trace; only its stamp line is kept, one for each
		// note.
		if (line.rfind("ts ", 0) == 0)
		{
			stamps.push_back(line);
		}
	}
	EXPECT_EQ(stamps, (std::vector<std::string> { "ts 10", "ts 12", "ts 13", "ts 14" }));

	// The pointers are still in place, so a negative count has to be taken as an empty list, not
	// as a large unsigned one.
	list.numEvents = -3;
	EXPECT_EQ(e->dispatcher(e, EffOpcode_PROCESS_EVENTS, 0, 0, list.use(), 0), 1);
	EXPECT_TRUE(trace.take().empty());
	e->dispatcher(e, EffOpcode_CLOSE, 0, 0, nullptr, 0);
}

// One producer posts numbered banks while the audio thread renders: every
// block sees a newer or the same bank, and the last post is delivered.
TEST_F(Vst2ProgramFixture, the_bank_hand_over_loses_no_post)
{
	open(2, 0, false);
	block();  // the bank of construction, before the producer starts
	// render() reads program 0 of this bank without a check, so a bank must have arrived before
	// the loop starts.
	ASSERT_EQ(_dsp_ptr->_bank.get_nbr_prog(), 3);
	constexpr int nbr_post = 2000;
	std::atomic<bool> done { false };
	std::thread producer([&] {
		mppi::BankManager bank = make_program_bank(3, 2, 0);
		for (int n = 1; n <= nbr_post; ++n)
		{
			// The parameter serves as a serial number here, not as a normalized value. Whole
			// numbers up to 2000 are exact in a float, so the comparisons below need no tolerance.
			bank[0].set_param(0, float(n));
			_plugin_ptr->update_bank_from_gui(bank);
		}
		// Set after the last post, so the loop keeps rendering for as long as banks may still
		// come.
		done.store(true);
	});
	float last = 0;
	bool ordered = true;
	auto render = [&] {
		block();
		const float seen = _dsp_ptr->_bank[0].get_param(0);
		// Posts may be skipped, since a newer one replaces one not yet taken, but the number must
		// never go back. One step backwards leaves the flag false to the end.
		ordered = ordered && (seen >= last);
		last = seen;
	};
	while (! done.load())
	{
		render();
	}
	producer.join();
	// The last post may have come after the loop's final block. Once the producer has joined, one
	// more block has to deliver it.
	render();
	EXPECT_TRUE(ordered);
	EXPECT_EQ(last, float(nbr_post));
}

}  // namespace
