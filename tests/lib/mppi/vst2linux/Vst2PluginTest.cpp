/*
 * Runs the plug-in adapter as a host would, through the effect record and its dispatcher, with
 * stub DSP and editor parts that record what reaches them. The fixture makes the DSP part on first
 * use so that a test can set it up, then builds the plug-in around it; the close opcode deletes
 * the plug-in with its parts. Parameter writes pass a priority check, then go on to the bank, the
 * DSP part, the editor and the host, and a manual clock steers the holds and gestures that depend
 * on time. Further tests load bank files from a temporary bundle through shared resource
 * singletons, so the order of their steps matters.
 */
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/params/ParamOutbox.h"
#include "mppi/params/ParamPriorityList.h"
#include "mppi/host/SettingAutoload.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/VstParameterProperties.h"
#include "mppi/vst2linux/VstPinProperties.h"

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace mppi::vst2;
using plx_test::HostCall;
using plx_test::PartCount;
using plx_test::TestDsp;
using plx_test::TestGui;
using plx_test::TestPlugin;

// The parameter count must match that of the DSP part the bank is used with. A nonzero extra size
// makes the plug-in announce that it stores programs as chunks.
mppi::BankManager make_empty_bank(int nbr_prog, int nbr_param, long nbr_extra)
{
	mppi::BankManager bank(nbr_prog);
	for (int p = 0; p < nbr_prog; ++p)
	{
		bank[p].set_nbr_param(nbr_param);
		bank[p].set_extra_byte_size(nbr_extra);
	}
	return bank;
}

// One plug-in as a host holds it: only the effect record.
class Vst2PluginTest : public ::testing::Test
{
protected:
	// Does nothing if the test has already closed the plug-in, so tests may call close themselves.
	void TearDown() override { close(); }

	// Makes the DSP part on first use, so that properties and parameters can be set before open.
	// After close the old part is deleted, and the next call starts a new one with default
	// properties.
	TestDsp& dsp()
	{
		if (_dsp_ptr == nullptr)
		{
			_dsp_ptr = new TestDsp(_count);
		}
		return *_dsp_ptr;
	}

	// The plug-in takes over the DSP part and the editor and deletes them when it closes. The
	// default bank has 3 programs, each sized to the parameters added so far, so parameters must
	// be added before this call.
	AEffect* open(bool with_gui = false, int nbr_extra = 0, bool with_midi = false)
	{
		TestDsp& d = dsp();
		_gui_ptr = with_gui ? new TestGui(_count) : nullptr;
		_plugin_ptr = new TestPlugin(&plx_test::RecordingHost::callback, &d, _gui_ptr, make_empty_bank(3, d.get_nbr_param(), nbr_extra),
		                             with_midi ? &_receiver : nullptr);
		_effect_ptr = _plugin_ptr->getAeffect();
		// Set before init, so that host calls made from there on can be recorded in this fixture's
		// host.
		_effect_ptr->user = &_host;
		_plugin_ptr->init();
		_plugin_ptr->set_default_state();
		return _effect_ptr;
	}

	void close()
	{
		if (_effect_ptr != nullptr)
		{
			// The close opcode deletes the plug-in and its parts, which is why the pointers are
			// only cleared here. Deleting them as well would free them twice.
			_effect_ptr->dispatcher(_effect_ptr, EffOpcode_CLOSE, 0, 0, nullptr, 0);
			_effect_ptr = nullptr;
			_plugin_ptr = nullptr;
			_dsp_ptr = nullptr;
		}
	}

	intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, index, value, ptr, opt);
	}

	std::string text_of(int32_t opcode, int32_t index = 0)
	{
		char buf[256];
		// The buffer starts full of 'x', so an answer without its own terminator shows up as
		// trailing letters; the last byte keeps the read within the buffer.
		std::memset(buf, 'x', sizeof(buf));
		buf[sizeof(buf) - 1] = '\0';
		call(opcode, index, 0, buf);
		return buf;
	}

	intptr_t can_do(const char* txt)
	{
		// The dispatcher takes a non-const pointer, so the text is passed as a writable copy.
		std::string copy(txt);
		return call(EffOpcode_CAN_DO, 0, 0, copy.data());
	}

	PartCount _count;
	mppi::MidiReceiverInterface _receiver;
	plx_test::RecordingHost _host;
	TestDsp* _dsp_ptr = nullptr;
	TestGui* _gui_ptr = nullptr;
	TestPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

TEST_F(Vst2PluginTest, identity_answers_through_the_dispatcher)
{
	AEffect* e = open();
	EXPECT_EQ(e->magic, effect_magic);
	EXPECT_EQ(e->uniqueID, mppi::PluginInfo::make_fcc("BPLX"));
	EXPECT_EQ(e->numInputs, 0);
	EXPECT_EQ(e->numOutputs, 2);
	EXPECT_EQ(e->numPrograms, 3);
	EXPECT_NE(e->flags & EffFlag_CAN_REPLACING, 0);
	EXPECT_NE(e->flags & EffFlag_IS_SYNTH, 0);
	EXPECT_EQ(e->flags & EffFlag_CAN_DOUBLE_REPLACING, 0);
	// No extra bytes were asked for, so programs are not chunks; the next test asks for 4 and
	// expects the opposite.
	EXPECT_EQ(e->flags & EffFlag_PROGRAM_CHUNKS, 0);
	EXPECT_EQ(text_of(EffOpcode_GET_VENDOR_STRING), "Brantel");
	EXPECT_EQ(text_of(EffOpcode_GET_PRODUCT_STRING), "Brantel Plexivo 1.30");
	EXPECT_EQ(text_of(EffOpcode_GET_EFFECT_NAME), "Plexivo");
	// Version 1.30 is packed with one hexadecimal digit per decimal digit: 1, 3, 0.
	EXPECT_EQ(call(EffOpcode_GET_VENDOR_VERSION), 0x130);
	EXPECT_EQ(call(EffOpcode_GET_VST_VERSION), 2400);
	EXPECT_EQ(call(EffOpcode_GET_PLUG_CATEGORY), PlugCategory_SYNTH);
	EXPECT_EQ(call(EffOpcode_GET_TAIL_SIZE), 0);
	EXPECT_EQ(call(EffOpcode_KEYS_REQUIRED), 0);  // inverted on the wire: keys wanted
}

TEST_F(Vst2PluginTest, programs_with_extra_bytes_are_stored_as_chunks)
{
	AEffect* e = open(false, 4);
	EXPECT_NE(e->flags & EffFlag_PROGRAM_CHUNKS, 0);
}

TEST_F(Vst2PluginTest, names_are_cut_never_overrun)
{
	dsp()._str_prop_map["plugin_name"] = std::string(80, 'n');
	dsp()._str_prop_map["plugin_name_display"] = std::string(40, 'd');
	open();
	// The display name is preferred over the plain name and cut to 30 characters. The product
	// string uses the plain name instead, which is why an 'n' follows the vendor below.
	EXPECT_EQ(text_of(EffOpcode_GET_EFFECT_NAME), std::string(30, 'd'));
	const std::string product = text_of(EffOpcode_GET_PRODUCT_STRING);
	// "Brantel " and 80 letters exceed the limit, so the text stops at 63 characters, leaving one
	// byte of 64 for the terminator.
	EXPECT_EQ(product.size(), 63u);
	EXPECT_EQ(product.substr(0, 9), "Brantel n");
}

TEST_F(Vst2PluginTest, vendor_version_packs_major_minor_patch)
{
	struct Case { double v; intptr_t expected; };
	// Two decimals are read as minor and patch: 1.3 is 1, 3, 0 and 1.29 is 1, 2, 9. A negative
	// number or one too large to pack answers 0.
	for (Case c : { Case { 1.3, 0x130 }, Case { 1.29, 0x129 }, Case { 2.0, 0x200 }, Case { -1.0, 0 }, Case { 1e30, 0 } })
	{
		dsp()._prop_map["plugin_version"] = c.v;
		open();
		EXPECT_EQ(call(EffOpcode_GET_VENDOR_VERSION), c.expected) << c.v;
		// Closing drops the DSP part, so the next round sets its property on a new one.
		close();
	}
}

TEST_F(Vst2PluginTest, category_from_the_dsp_property)
{
	struct Case { const char* categ; intptr_t answer; bool synth; };
	// Case does not matter, an empty text counts as an effect and a word the adapter does not know
	// answers unknown. Only the instrument category also sets the synth flag.
	for (Case c : { Case { "", PlugCategory_EFFECT, false }, Case { "Effect", PlugCategory_EFFECT, false },
	                Case { "hybrid", PlugCategory_EFFECT, false }, Case { "InStRuMeNt", PlugCategory_SYNTH, true },
	                Case { "analyser", PlugCategory_ANALYSIS, false }, Case { "generator", PlugCategory_UNKNOWN, false } })
	{
		dsp()._str_prop_map["plugin_category"] = c.categ;
		AEffect* e = open();
		EXPECT_EQ(call(EffOpcode_GET_PLUG_CATEGORY), c.answer) << c.categ;
		EXPECT_EQ((e->flags & EffFlag_IS_SYNTH) != 0, c.synth) << c.categ;
		close();
	}
}

TEST_F(Vst2PluginTest, can_do_answers)
{
	open();
	struct Case { const char* txt; intptr_t answer; };
	// In this protocol 1 is yes, -1 is no and 0 is don't know. The MIDI capabilities are refused
	// because no receiver was given. The comparison respects case, so the lower-case spelling of a
	// known text answers 0.
	for (Case c : { Case { "sendVstMidiEvent", -1 }, Case { "sendVstEvents", -1 }, Case { "receiveVstMidiEvent", -1 },
	                Case { "receiveVstEvents", -1 }, Case { "receiveVstTimeInfo", 1 },
	                Case { "hasCockosExtensions", intptr_t(0xBEEF0000u) }, Case { "hasCorvaneExtensions", intptr_t(0xBEEF0000u) },
	                Case { "receivevsttimeinfo", 0 }, Case { "", 0 }, Case { "offline", 0 } })
	{
		EXPECT_EQ(can_do(c.txt), c.answer) << c.txt;
	}
	// A null text is answered like an unknown one.
	EXPECT_EQ(call(EffOpcode_CAN_DO, 0, 0, nullptr), 0);
	EXPECT_EQ(_plugin_ptr->use_midi_interface(), nullptr);
}

TEST_F(Vst2PluginTest, with_a_midi_receiver_the_midi_parts_exist_and_the_first_input_is_selected)
{
	dsp().add_param("A", 0, 1);
	open(false, 0, true);
	// No controller is bound: the MIDI output stays silent, the host is told.
	EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(0, 0.5f, mppi::ParamPriorityList::Prio_MIDI));
	// The write came in at the MIDI priority and the host still hears of it once, as automation.
	EXPECT_EQ(_host.count(HostOpcode_AUTOMATE), 1);
	EXPECT_EQ(_host.count(HostOpcode_PROCESS_EVENTS), 0);
	for (const char* cap : { "sendVstMidiEvent", "sendVstEvents", "receiveVstMidiEvent", "receiveVstEvents" })
	{
		EXPECT_EQ(can_do(cap), 1) << cap;
	}
	ASSERT_NE(_plugin_ptr->use_midi_interface(), nullptr);
	ASSERT_NE(_plugin_ptr->use_midi_dev_sel(), nullptr);
	// The cast converts to the interface base, so that the two pointers are compared as the same
	// type.
	EXPECT_EQ(_plugin_ptr->use_midi_interface()->use_plugin_cmd(), static_cast<mppi::PluginCmdInterface*>(_plugin_ptr));
	EXPECT_EQ(_plugin_ptr->use_midi_dev_sel()->get_dev_in_cur_id(), 0);
	EXPECT_EQ(_plugin_ptr->use_midi_dev_sel()->get_dev_out_cur_id(), -1);
}

TEST_F(Vst2PluginTest, pins_map_flat_channels_and_name_them)
{
	// Adds a mono input pin to the stereo output pin the stub starts with. Channels are then
	// numbered flat per side: output pin 0, channel 1 is index 1, and a pin or channel that does
	// not exist gives -1.
	dsp()._in_pin_arr.emplace_back(1);
	dsp()._in_pin_arr.back().set_chn_name(0, "In");
	AEffect* e = open();
	EXPECT_EQ(e->numInputs, 1);
	EXPECT_EQ(e->numOutputs, 2);
	EXPECT_EQ(_plugin_ptr->get_input_index(0, 0), 0);
	EXPECT_EQ(_plugin_ptr->get_input_index(0, 1), -1);
	EXPECT_EQ(_plugin_ptr->get_output_index(0, 0), 0);
	EXPECT_EQ(_plugin_ptr->get_output_index(0, 1), 1);
	EXPECT_EQ(_plugin_ptr->get_output_index(1, 0), -1);

	VstPinProperties props {};
	ASSERT_EQ(call(EffOpcode_GET_OUTPUT_PROPERTIES, 1, 0, &props), 1);
	// A channel of a two-channel pin carries the stereo flag; the mono input below has only the
	// active flag.
	EXPECT_EQ(props.flags, PinFlag_IS_ACTIVE | PinFlag_IS_STEREO);
	EXPECT_STREQ(props.label, "Out R");
	ASSERT_EQ(call(EffOpcode_GET_INPUT_PROPERTIES, 0, 0, &props), 1);
	EXPECT_EQ(props.flags, PinFlag_IS_ACTIVE);
	EXPECT_STREQ(props.label, "In");
	// One past the last channel, and -1, are refused with 0 on either side.
	EXPECT_EQ(call(EffOpcode_GET_OUTPUT_PROPERTIES, 2, 0, &props), 0);
	EXPECT_EQ(call(EffOpcode_GET_OUTPUT_PROPERTIES, -1, 0, &props), 0);
	EXPECT_EQ(call(EffOpcode_GET_INPUT_PROPERTIES, 1, 0, &props), 0);
}

// A host that answers for its pins as the interface numbers them: the value
// 0 asks for an input, any other value for an output; 0 means connected. It
// has connected one input and two outputs.
intptr_t pin_host(AEffect* /*effect_ptr*/, int32_t opcode, int32_t index, intptr_t value, void* /*ptr*/, float /*opt*/)
{
	// Version 2400 is reported and all other questions get 0, so the plug-in can start against
	// this host.
	if (opcode != HostOpcode_PIN_CONNECTED)
	{
		return (opcode == HostOpcode_VERSION) ? 2400 : 0;
	}
	const int32_t nbr_connected = (value == 0) ? 1 : 2;
	// The answer is inverted: 0 is connected, 1 is not. Output 1 gives 0 because 1 < 2, but asked
	// as an input it gives 1.
	return (index >= 0 && index < nbr_connected) ? 0 : 1;
}

// A plug-in that asked for its right output as an input would hear "not
// connected" from a host that connects it, and play mono into the left.
TEST(Vst2PinTest, each_pin_is_asked_of_the_host_on_its_own_side)
{
	PartCount count;
	TestDsp* const dsp_ptr = new TestDsp(count);
	// Built by hand because the fixture passes its recording host, while this test needs pin_host
	// to answer.
	TestPlugin* const plugin_ptr = new TestPlugin(&pin_host, dsp_ptr, nullptr, make_empty_bank(3, dsp_ptr->get_nbr_param(), 0));
	AEffect* const effect_ptr = plugin_ptr->getAeffect();
	plugin_ptr->init();
	// Each pair is input, then output. Pin 1 is the telling row: false as an input and true as an
	// output, so asking on the wrong side changes the result.
	const bool expected_arr[][2] = { { true, true }, { false, true }, { false, false } };
	for (int32_t pin = 0; pin < 3; ++pin)
	{
		EXPECT_EQ(plugin_ptr->isInputConnected(pin), expected_arr[pin][0]) << pin;
		EXPECT_EQ(plugin_ptr->isOutputConnected(pin), expected_arr[pin][1]) << pin;
	}
	// The plug-in owns the DSP part, so closing it is all the clean-up needed.
	effect_ptr->dispatcher(effect_ptr, EffOpcode_CLOSE, 0, 0, nullptr, 0);
}

TEST_F(Vst2PluginTest, pin_label_is_cut_to_62_characters)
{
	dsp()._out_pin_arr.back().set_chn_name(0, std::string(100, 'L'));
	open();
	VstPinProperties props;
	// Filled with 'z' so that fields the plug-in leaves alone can be told from those it writes.
	std::memset(&props, 'z', sizeof(props));
	ASSERT_EQ(call(EffOpcode_GET_OUTPUT_PROPERTIES, 0, 0, &props), 1);
	EXPECT_EQ(std::string(props.label), std::string(62, 'L'));
	EXPECT_EQ(props.shortLabel[0], 'z');  // left as the host gave it
}

TEST_F(Vst2PluginTest, hide_parameters_shows_the_host_no_parameter)
{
	for (double hide : { 0.0, 1.0 })
	{
		dsp()._prop_map["hide_parameters"] = hide;
		dsp().add_param("A", 0, 1);
		dsp().add_param("B", 0, 1);
		AEffect* e = open();
		EXPECT_EQ(e->numParams, (hide != 0) ? 0 : 2);
		// The static count reads the DSP part alone and must agree with the number of parameters
		// in the effect record.
		EXPECT_EQ(TestPlugin::get_nbr_visible_param(dsp()), (hide != 0) ? 0 : 2);
		close();
	}
}

TEST_F(Vst2PluginTest, host_write_refused_while_midi_holds_the_parameter)
{
	// Takes over the time before the first write, so that the age of a hold depends only on the
	// advances below.
	plx_test::ManualClock clock;
	dsp().add_param("A", 0, 1);
	AEffect* e = open();
	// Starts a hold at MIDI priority. After 0.2 s the host's write is refused and the value stays
	// 0.25; at 0.6 s the hold has lapsed and the same write is taken.
	ASSERT_TRUE(_plugin_ptr->set_param_pi(0, 0.25f, mppi::ParamPriorityList::Prio_MIDI));
	clock.advance(0.2);
	e->setParameter(e, 0, 0.75f);
	EXPECT_FLOAT_EQ(e->getParameter(e, 0), 0.25f);
	EXPECT_FALSE(_plugin_ptr->is_param_free(0, mppi::ParamPriorityList::Prio_HOST));
	clock.advance(0.4);
	e->setParameter(e, 0, 0.75f);
	EXPECT_FLOAT_EQ(e->getParameter(e, 0), 0.75f);
	EXPECT_DOUBLE_EQ(dsp().get_param_ref(0).get_val(), 0.75);
	// The host is not told its own write back.
	EXPECT_EQ(_host.count(HostOpcode_AUTOMATE), 0);
}

// Host writes and the adapter's own writes (MIDI, morph, editor) are made
// safe where they come in: the DSP part, the editor and the host see 0..1.
TEST_F(Vst2PluginTest, values_that_are_not_numbers_or_out_of_range_are_made_safe)
{
	// The range 0 to 10 separates the two scales: a normalised 0.5 must arrive in the DSP part as
	// 5.
	dsp().add_param("A", 0, 10);
	AEffect* e = open(true);
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		float val;
		float taken;
	};
	// A value that is not a number becomes 0, and the rest is clamped: 2.0 and plus infinity give
	// 1, -0.5 and minus infinity give 0.
	const Case case_arr[] = {
		{ std::numeric_limits<float>::quiet_NaN(), 0.0f }, { inf, 1.0f }, { -inf, 0.0f }, { 2.0f, 1.0f }, { -0.5f, 0.0f }, { 0.5f, 0.5f },
	};
	plx_test::ManualClock clock;
	for (Case const& c : case_arr)
	{
		e->setParameter(e, 0, c.val);
		EXPECT_EQ(c.taken, e->getParameter(e, 0)) << c.val;
		EXPECT_DOUBLE_EQ(10.0 * c.taken, dsp().get_param_ref(0).get_val()) << c.val;
		// Lets the hold of the write just made lapse, so that the next writer is not refused. The
		// advance at the end of the loop does the same for the next host write.
		clock.advance(1.0);
		ASSERT_TRUE(_plugin_ptr->set_param_pi(0, c.val, mppi::ParamPriorityList::Prio_MIDI)) << c.val;
		EXPECT_EQ(c.taken, e->getParameter(e, 0)) << c.val;
		ASSERT_FALSE(_gui_ptr->_write_arr.empty());
		EXPECT_EQ(c.taken, _gui_ptr->_write_arr.back().val) << c.val;
		clock.advance(1.0);
	}
}

TEST_F(Vst2PluginTest, granted_write_reaches_bank_dsp_editor)
{
	dsp().add_param("A", 0, 1);
	dsp().add_param("B", 0, 10);
	open(true);
	// Normalised 0.5 over 0 to 10 is 5.0 in the DSP part. The editor gets the index and the
	// priority of the write as its flags.
	ASSERT_TRUE(_plugin_ptr->set_param_pi(1, 0.5f, 140));
	EXPECT_DOUBLE_EQ(dsp().get_param_ref(1).get_val(), 5.0);
	ASSERT_EQ(_gui_ptr->_write_arr.size(), 1u);
	EXPECT_EQ(_gui_ptr->_write_arr[0].index, 1);
	EXPECT_EQ(_gui_ptr->_write_arr[0].flags, 140);
	// Refused because the write at 140 still holds the parameter and 125 is lower.
	EXPECT_FALSE(_plugin_ptr->set_param_pi(1, 0.9f, 125));
	// There are two parameters, so index 2 is just past the end. An index out of range is refused
	// even at a high priority, and releasing one has no effect.
	EXPECT_FALSE(_plugin_ptr->set_param_pi(2, 0.9f, 200));
	EXPECT_FALSE(_plugin_ptr->set_param_pi(-1, 0.9f, 200));
	EXPECT_FALSE(_plugin_ptr->reserve_param(7, 200));
	EXPECT_FALSE(_plugin_ptr->is_param_free(7, 200));
	_plugin_ptr->release_param(7, 200);
	// None of the refused calls reached the editor.
	EXPECT_EQ(_gui_ptr->_write_arr.size(), 1u);
}

// The DSP part keeps the editor's box: a write on the editor's thread moves
// the editor at once, one from the audio thread (automation, MIDI control, a
// morph, a program change) only waits in the box, whether the editor keeps
// it open or not.
TEST_F(Vst2PluginTest, a_write_from_another_thread_waits_in_the_dsp_part_box_and_never_calls_the_editor)
{
	mppi::ParamOutbox box;
	dsp().add_param("A", 0, 1);
	dsp().add_param("B", 0, 10);
	dsp()._gui_box_ptr = &box;
	open(true);
	// The thread is joined at once, so nothing runs at the same time; what matters is only that
	// the write comes from a thread other than the editor's.
	auto from_audio = [this] (std::function<void ()> const& fnc) {
		std::thread audio(fnc);
		audio.join();
	};
	auto collected = [&box] {
		std::vector<TestGui::Write> arr;
		box.collect([&arr] (int index, float val, int prio) { arr.push_back({ index, val, prio }); });
		return arr;
	};

	from_audio([this] { _plugin_ptr->set_param_pi(1, 0.25f, 140); });
	EXPECT_TRUE(collected().empty());

	// The box is sized to the parameter count. Until it is open, a write from the other thread
	// leaves nothing in it, as the check above shows.
	box.open(dsp().get_nbr_param());
	// Written from the test's own thread, which opened the editor, so the editor moves at once and
	// the box stays empty.
	ASSERT_TRUE(_plugin_ptr->set_param_pi(0, 0.5f, 140));
	ASSERT_EQ(1u, _gui_ptr->_write_arr.size());
	EXPECT_TRUE(collected().empty());

	mppi::ProgramSlot prog;
	prog.set_nbr_param(2);
	prog.set_param(0, 0.5f);
	prog.set_param(1, 0.75f);
	// Parameter 1 is written twice, 0.25 and then 0.75 with the program. The box keeps one entry
	// per parameter with the latest value, so two entries come out, not three.
	from_audio([this, &prog] {
		_plugin_ptr->set_param_pi(1, 0.25f, 140);
		_plugin_ptr->set_program_pi_and_host(prog, 140, true, false);
	});
	EXPECT_EQ(1u, _gui_ptr->_write_arr.size());
	std::vector<TestGui::Write> const arr = collected();
	ASSERT_EQ(2u, arr.size());
	EXPECT_EQ(1, arr[1].index);
	EXPECT_FLOAT_EQ(0.75f, arr[1].val);
	EXPECT_EQ(140, arr[1].flags);

	// With the box closed again the value is neither kept for the editor nor passed to it
	// directly.
	box.close();
	from_audio([this] { _plugin_ptr->set_param_pi(0, 0.125f, 200); });
	EXPECT_EQ(1u, _gui_ptr->_write_arr.size());
	EXPECT_TRUE(collected().empty());
}

// The host side of a gesture: one begin, the values, one end.
class Vst2GestureTest : public Vst2PluginTest
{
protected:
	std::vector<HostCall> host_side()
	{
		std::vector<HostCall> calls;
		for (auto const& c : _host._call_arr)
		{
			// Keeps only the calls that make up a gesture, in the order they came, so that display
			// updates and other questions do not shift the indexes the tests use.
			if (c.opcode == HostOpcode_BEGIN_EDIT || c.opcode == HostOpcode_END_EDIT || c.opcode == HostOpcode_AUTOMATE)
			{
				calls.push_back(c);
			}
		}
		return calls;
	}

	// Stays in force through TearDown, so closing the plug-in also runs on the manual time.
	plx_test::ManualClock _clock;
};

TEST_F(Vst2GestureTest, reserve_three_writes_release_makes_one_gesture)
{
	for (int i = 0; i < 6; ++i)
	{
		dsp().add_param("P", 0, 1);
	}
	open(true);
	ASSERT_TRUE(_plugin_ptr->reserve_param(5, 200));
	for (float v : { 0.1f, 0.2f, 0.3f })
	{
		// Each step comes 0.01 s after the last, so check_automation finds nothing to close and
		// the host sees one begin followed by the three values.
		EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(5, v, 200));
		_clock.advance(0.01);
		_plugin_ptr->check_automation();
	}
	std::vector<HostCall> calls = host_side();
	ASSERT_EQ(calls.size(), 4u);
	EXPECT_EQ(calls[0].opcode, HostOpcode_BEGIN_EDIT);
	EXPECT_EQ(calls[0].index, 5);
	for (int k = 1; k <= 3; ++k)
	{
		EXPECT_EQ(calls[k].opcode, HostOpcode_AUTOMATE);
		EXPECT_FLOAT_EQ(calls[k].opt, 0.1f * float(k));
	}
	// Releasing ends the gesture without waiting for the half second of silence: the clock has not
	// moved since the last check.
	_plugin_ptr->release_param(5, 200);
	_plugin_ptr->check_automation();
	calls = host_side();
	ASSERT_EQ(calls.size(), 5u);
	EXPECT_EQ(calls[4].opcode, HostOpcode_END_EDIT);
	EXPECT_EQ(calls[4].index, 5);
	// An editor is open: the host's own display is not refreshed.
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 0);
}

TEST_F(Vst2GestureTest, silence_of_half_a_second_closes_oldest_first)
{
	for (int i = 0; i < 6; ++i)
	{
		dsp().add_param("P", 0, 1);
	}
	open();
	EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(4, 0.5f, 125));
	_clock.advance(0.1);
	EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(2, 0.5f, 125));
	// At 0.4 s the writes are 0.4 s and 0.3 s old, so neither gesture ends. At 0.75 s they are
	// 0.75 s and 0.65 s old and both end in one check, parameter 4 first because its last write is
	// older.
	_clock.advance(0.3);
	_plugin_ptr->check_automation();
	EXPECT_EQ(_host.count(HostOpcode_END_EDIT), 0);
	_clock.advance(0.35);
	_plugin_ptr->check_automation();
	ASSERT_EQ(_host.count(HostOpcode_END_EDIT), 2);
	std::vector<HostCall> calls = host_side();
	EXPECT_EQ(calls[calls.size() - 2].index, 4);
	EXPECT_EQ(calls.back().index, 2);
	// No editor: the host redraws its own parameter display.
	EXPECT_EQ(_host.count(HostOpcode_UPDATE_DISPLAY), 2);
	// A write after the end opens a new gesture.
	EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(4, 0.6f, 125));
	// One begin each for parameters 4 and 2, and one more for 4, whose first gesture has ended.
	EXPECT_EQ(_host.count(HostOpcode_BEGIN_EDIT), 3);
}

TEST_F(Vst2GestureTest, hidden_parameters_tell_the_host_nothing)
{
	dsp()._prop_map["hide_parameters"] = 1;
	dsp().add_param("P", 0, 1);
	open();
	// The write itself is granted and reaches the DSP part; only the reports to the host are left
	// out.
	EXPECT_TRUE(_plugin_ptr->set_param_pi_and_host(0, 0.5f, 125));
	EXPECT_TRUE(host_side().empty());
	EXPECT_DOUBLE_EQ(dsp().get_param_ref(0).get_val(), 0.5);
}

TEST_F(Vst2GestureTest, refused_pi_write_sends_nothing_to_the_host)
{
	dsp().add_param("P", 0, 1);
	open();
	// The reservation alone sends no begin to the host, so a refused write after it leaves the
	// host without a gesture to close.
	ASSERT_TRUE(_plugin_ptr->reserve_param(0, 200));
	EXPECT_FALSE(_plugin_ptr->set_param_pi_and_host(0, 0.5f, 100));
	EXPECT_TRUE(host_side().empty());
}

TEST_F(Vst2PluginTest, parameter_texts_and_conversions)
{
	dsp().add_param("Cutoff", 0, 100);
	open();
	char buf[64] = "unchanged";
	EXPECT_EQ(text_of(EffOpcode_GET_PARAM_NAME, 0), "Cutoff");
	EXPECT_EQ(text_of(EffOpcode_GET_PARAM_LABEL, 0), "u");
	EXPECT_EQ(text_of(EffOpcode_GET_PARAM_DISPLAY, 0), "0.000");
	// There is only parameter 0, so for index 1 the host's buffer must stay as it was.
	call(EffOpcode_GET_PARAM_NAME, 1, 0, buf);
	EXPECT_STREQ(buf, "unchanged");

	// A null text asks only whether the conversion exists; it answers 1 and changes nothing.
	EXPECT_EQ(call(EffOpcode_STRING_TO_PARAMETER, 0, 0, nullptr), 1);
	// Text that is not a number is refused and the parameter keeps its value.
	std::strcpy(buf, "abc");
	EXPECT_EQ(call(EffOpcode_STRING_TO_PARAMETER, 0, 0, buf), 0);
	EXPECT_DOUBLE_EQ(dsp().get_param_ref(0).get_val(), 0.0);
	std::strcpy(buf, "25");
	// The text is in the parameter's own units: 25 within 0 to 100, stored as a normalised 0.25.
	EXPECT_EQ(call(EffOpcode_STRING_TO_PARAMETER, 0, 0, buf), 1);
	EXPECT_DOUBLE_EQ(dsp().get_param_ref(0).get_val(), 25.0);
	EXPECT_EQ(call(EffOpcode_STRING_TO_PARAMETER, 1, 0, buf), 0);
	EXPECT_EQ(text_of(EffOpcode_GET_PARAM_DISPLAY, 0), "25.000");
}

TEST_F(Vst2PluginTest, vendor_specific_conversions_leave_the_parameter)
{
	// Six parameters over 0 to 100, so valid indexes are 0 to 5, and 50 corresponds to a
	// normalised 0.5.
	for (int i = 0; i < 6; ++i)
	{
		dsp().add_param("P", 0, 100);
	}
	open();
	char buf[256] = "";
	struct Case { int32_t code; intptr_t index; const char* txt; float value; intptr_t answer; const char* out; };
	// Code 27 turns text into a normalised number in the same buffer, "50" into "0.5"; code 7
	// turns the value 0.5 into the text "50.000". Success answers 0xBEEF. A refused call, such as
	// index 6 or -1 or code 8, answers 0 and leaves the buffer alone.
	for (Case c : { Case { 27, 0, "", 0, 0xBEEF, "" }, Case { 27, 5, "", 0, 0, "" }, Case { 27, 2, "50", 0, 0xBEEF, "0.5" },
	                Case { 27, 6, "50", 0, 0, "50" }, Case { 7, 6, "", 0.5f, 0, "" }, Case { 7, 1, "", 0.5f, 0xBEEF, "50.000" },
	                Case { 8, 1, "", 0.5f, 0, "" }, Case { 7, -1, "", 0.5f, 0, "" } })
	{
		std::strcpy(buf, c.txt);
		EXPECT_EQ(call(EffOpcode_VENDOR_SPECIFIC, c.code, c.index, buf, c.value), c.answer) << c.code << " " << c.index;
		EXPECT_STREQ(buf, c.out) << c.code << " " << c.index;
	}
	EXPECT_EQ(call(EffOpcode_VENDOR_SPECIFIC, 7, 1, nullptr, 0.5f), 0);
	// The conversions only compute: none of the parameters may have moved from its minimum.
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_DOUBLE_EQ(dsp().get_param_ref(i).get_val(), 0.0);
	}
}

TEST_F(Vst2PluginTest, parameter_properties_by_range)
{
	// The last argument makes a parameter whole-numbered. A range of 0 to 1 is then a switch and
	// other ranges report integer limits, even the empty range 3 to 3; a continuous parameter is
	// marked as able to ramp.
	dsp().add_param("Switch", 0, 1, true);
	dsp().add_param("Steps", 0, 31, true);
	dsp().add_param("Smooth control", 0, 1, false);
	dsp().add_param("Flat", 3, 3, true);
	open();
	VstParameterProperties props;
	// The pattern shows which fields the call leaves alone: an untouched 16-bit field still reads
	// 0x5555.
	std::memset(&props, 0x55, sizeof(props));
	ASSERT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 0, 0, &props), 1);
	EXPECT_EQ(props.flags, ParamFlag_IS_SWITCH);
	EXPECT_STREQ(props.label, "Switch");
	EXPECT_EQ(props.displayIndex, 0x5555);  // not written
	ASSERT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 1, 0, &props), 1);
	EXPECT_EQ(props.flags, ParamFlag_USES_INTEGER_MIN_MAX);
	EXPECT_EQ(props.minInteger, 0);
	EXPECT_EQ(props.maxInteger, 31);
	ASSERT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 2, 0, &props), 1);
	EXPECT_EQ(props.flags, ParamFlag_CAN_RAMP);
	// The short label is cut to 7 characters, here including the space.
	EXPECT_STREQ(props.shortLabel, "Smooth ");
	ASSERT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 3, 0, &props), 1);
	EXPECT_EQ(props.flags, ParamFlag_USES_INTEGER_MIN_MAX);
	EXPECT_EQ(props.minInteger, 3);
	EXPECT_EQ(props.maxInteger, 3);
	EXPECT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 4, 0, &props), 0);
}

TEST_F(Vst2PluginTest, out_of_range_parameter_indexes_are_answered_safely)
{
	dsp().add_param("A", 0, 1, false, 7);
	AEffect* e = open();
	// Covers the first index past the end, a negative one and both ends of the integer range.
	// Reading gives 0, writing is ignored and the question about automation is answered yes.
	for (int32_t index : { 1, -1, 1000, INT32_MIN, INT32_MAX })
	{
		EXPECT_EQ(e->getParameter(e, index), 0.0f);
		e->setParameter(e, index, 0.5f);
		EXPECT_EQ(call(EffOpcode_CAN_BE_AUTOMATED, index), 1);
	}
	// Before resume the threshold is above every level; afterwards the
	// highest level found.
	EXPECT_EQ(call(EffOpcode_CAN_BE_AUTOMATED, 0), 1);
	call(EffOpcode_MAINS_CHANGED, 0, 1);
	// With a single parameter the highest level found is its own, so it can be automated after
	// resume as well.
	EXPECT_EQ(call(EffOpcode_CAN_BE_AUTOMATED, 0), 1);
}

TEST_F(Vst2PluginTest, sample_rate_and_mains_reach_the_dsp)
{
	open();
	const int before = dsp()._nbr_clear;
	call(EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, 48000.0f);
	EXPECT_FLOAT_EQ(dsp()._fs, 48000.0f);
	EXPECT_FLOAT_EQ(_plugin_ptr->getSampleRate(), 48000.0f);
	call(EffOpcode_MAINS_CHANGED, 0, 1);
	call(EffOpcode_MAINS_CHANGED, 0, 0);
	// Three clears in all: one for the accepted rate, as the next test also counts, and two for
	// switching on and off.
	EXPECT_EQ(dsp()._nbr_clear, before + 3);
}

// A rate out of the DSP part's range is refused where the host sees it: the
// dispatcher answers -1, the outputs stay silent and the DSP part keeps the
// rate it plays at; the log tells once. A value that is no rate changes
// nothing at all. A rate in range brings the sound back.
TEST_F(Vst2PluginTest, sample_rates_out_of_range_or_not_rates_are_refused)
{
	AEffect* e = open();
	std::vector<float> left(16), right(16);
	float* out[] = { left.data(), right.data() };
	// The stub DSP part writes nothing: what the adapter leaves is seen.
	auto block_is_silent = [&] {
		// Both outputs start at 1, so a zero afterwards was put there by the adapter. The first
		// left and the last right sample are checked, so silence must cover both channels to the
		// end of the block.
		std::fill(left.begin(), left.end(), 1.0f);
		std::fill(right.begin(), right.end(), 1.0f);
		e->processReplacing(e, out, out, 16);
		return left[0] == 0.0f && right[15] == 0.0f;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		float _rate;
		intptr_t _answer;
		float _dsp_rate;
		bool _silent;
		int _nbr_log;
	};
	// The rows run on one instance and build on each other. A repeat of the last refused value is
	// not logged again, and NaN needs care there because it never equals itself. Rates below 42000
	// or above 384000 mute the output; NaN, infinities and negatives leave it playing.
	const Case case_arr[] = {
		{ 48000, 0, 48000, false, 0 },
		{ 22050, -1, 48000, true, 1 },
		{ 22050, -1, 48000, true, 0 },   // told once
		{ 41999, -1, 48000, true, 1 },
		{ 0, -1, 48000, true, 1 },       // no rate: still silent, as it was
		{ 384000, 0, 384000, false, 0 },
		{ 384001, -1, 384000, true, 1 },
		{ 42000, 0, 42000, false, 0 },
		{ nan, -1, 42000, false, 1 },
		{ nan, -1, 42000, false, 0 },
		{ -44100, -1, 42000, false, 1 },
		{ inf, -1, 42000, false, 1 },
		{ -inf, -1, 42000, false, 1 },
		{ 44100, 0, 44100, false, 0 },
		{ 22050, -1, 44100, true, 1 },   // refused again after a good one: told again
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c._rate);
		// Made anew for each row, so the count covers only what this rate caused.
		plx_test::LogCapture log;
		const int nbr_clear = dsp()._nbr_clear;
		EXPECT_EQ(call(EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, c._rate), c._answer);
		EXPECT_EQ(dsp()._fs, c._dsp_rate);
		EXPECT_EQ(_plugin_ptr->getSampleRate(), c._dsp_rate);
		// The DSP part is cleared only for an accepted rate; a refusal must not cut off sounding
		// notes.
		EXPECT_EQ(dsp()._nbr_clear, nbr_clear + ((c._answer == 0) ? 1 : 0));
		EXPECT_EQ(block_is_silent(), c._silent);
		ASSERT_EQ(int(log.lines().size()), c._nbr_log);
		if (c._nbr_log > 0)
		{
			EXPECT_EQ(log.lines()[0].level, brn::zlog::Debugger::Level_WARNING);
			EXPECT_NE(log.lines()[0].msg.find("42000 to 384000 Hz"), std::string::npos) << log.lines()[0].msg;
		}
	}
}

TEST_F(Vst2PluginTest, lifecycle_runs_each_part_once_and_deletes_each_once)
{
	open(true);
	EXPECT_EQ(_count.dsp_init, 1);
	EXPECT_EQ(_count.gui_init, 1);
	EXPECT_NE(dsp().use_settings().use_autoload(), nullptr);
	close();
	// Only the counters are read after close: the parts are gone, and calling dsp() would make a
	// new one.
	EXPECT_EQ(_count.dsp_restore, 1);
	EXPECT_EQ(_count.gui_restore, 1);
	EXPECT_EQ(_count.dsp_deleted, 1);
	EXPECT_EQ(_count.gui_deleted, 1);
}

// The category is read after the MIDI parts are made: they go too (the
// sanitizer sees any leak).
// The last step of init loads the recorded settings file into the clients.
TEST_F(Vst2PluginTest, init_ends_with_the_settings_autoload)
{
	class CountingClient : public basic::SettingClientInterface
	{
	public:
		// Returning 0 reports success for both calls; only loading is counted.
		int save_settings(basic::ConfKeyMulti&) override { return 0; }
		int load_settings(basic::ConfKeyMulti const&) override { ++ _nbr_load; return 0; }
		int _nbr_load = 0;
	} client;
	plx_test::TempDir dir;
	const std::string path = dir.file("plugin.cfg.txt");
	// The settings manager belongs to the DSP part, which dsp() makes here and open later takes
	// over.
	mppi::SettingMgr& settings = dsp().use_settings();
	ASSERT_EQ(settings.register_client(client), 0);
	// The manager is started by hand to write a real file, record its path and turn autoload on.
	// It is stopped again afterwards, because init of the plug-in starts it once more.
	settings.init(dsp());
	ASSERT_EQ(settings.save_settings(path), 0);
	ASSERT_EQ(settings.use_autoload()->set_latest_config_file(path), 0);
	ASSERT_EQ(settings.use_autoload()->enable_latest_config_file_autoloading(true), 0);
	settings.restore();

	open();
	// Exactly one load: saving the file and recording its path did not call the client, only init
	// did.
	EXPECT_EQ(client._nbr_load, 1);
	// The flag outlasts restore, as the load above shows, so it is switched off again.
	dsp().use_settings().use_autoload()->enable_latest_config_file_autoloading(false);
	// Closed here and not left to TearDown, because the local client is registered with the
	// settings and is destroyed at the end of this function.
	close();
}

TEST_F(Vst2PluginTest, failed_construction_deletes_every_part_once)
{
	for (bool with_midi : { false, true })
	{
		PartCount count;
		TestDsp* dsp_ptr = new TestDsp(count);
		dsp_ptr->_bkg_ptr = new plx_test::TestBkg(count);
		// The constructor reads this property, so the stub's exception is thrown from inside it.
		// The destructor of a class whose constructor throws is not run, so the parts handed over
		// must be deleted on the way out.
		dsp_ptr->_throw_on_prop = "plugin_category";
		TestGui* gui_ptr = new TestGui(count);
		EXPECT_THROW(TestPlugin(&plx_test::RecordingHost::callback, dsp_ptr, gui_ptr, make_empty_bank(1, 0, 0), with_midi ? &_receiver : nullptr),
		             std::runtime_error);
		// Exactly 1 rules out both a leak and a second delete, with and without the MIDI parts.
		EXPECT_EQ(count.dsp_deleted, 1);
		EXPECT_EQ(count.gui_deleted, 1);
		EXPECT_EQ(count.bkg_deleted, 1);
	}
}

TEST_F(Vst2PluginTest, exceptions_of_parts_stop_at_the_dispatcher)
{
	dsp().add_param("A", 0, 1)._throw_on_name = true;
	open();
	char buf[64] = "";
	{
		// Limited to this block, so that only the first failing call is counted; its one line
		// names both the method and the text of the exception.
		plx_test::LogCapture log;
		EXPECT_EQ(call(EffOpcode_GET_PARAM_NAME, 0, 0, buf), 0);
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_EQ(log.lines()[0].level, brn::zlog::Debugger::Level_ERROR);
		EXPECT_NE(log.lines()[0].msg.find("Vst2Plugin::getParameterName"), std::string::npos) << log.lines()[0].msg;
		EXPECT_NE(log.lines()[0].msg.find("name failed"), std::string::npos) << log.lines()[0].msg;
	}
	VstParameterProperties props {};
	EXPECT_EQ(call(EffOpcode_GET_PARAMETER_PROPERTIES, 0, 0, &props), 0);
	// Set only after open, since the constructor reads the same property and would throw itself.
	dsp()._throw_on_prop = "plugin_category";
	EXPECT_EQ(call(EffOpcode_GET_PLUG_CATEGORY), 0);
	dsp()._throw_on_prop = "plugin_name";
	EXPECT_EQ(call(EffOpcode_GET_EFFECT_NAME, 0, 0, buf), 0);
	EXPECT_EQ(call(EffOpcode_GET_PRODUCT_STRING, 0, 0, buf), 0);
}

TEST_F(Vst2PluginTest, plugin_dir_joins_base_and_relative_folder)
{
	open();
	struct Case { const char* base; const char* rel; const char* expected; };
	// An empty base gives an empty result even with a folder set, not a relative path. An empty
	// folder gives the base without a trailing slash.
	for (Case c : { Case { "", "sub", "" }, Case { "/base", "", "/base" }, Case { "/base", "sub", "/base/sub" } })
	{
		_plugin_ptr->_base_dir = c.base;
		_plugin_ptr->set_rel_plugin_dir(c.rel);
		EXPECT_EQ(_plugin_ptr->get_plugin_dir(), c.expected);
	}
}

TEST(Vst2PluginRsc, missing_bank_resource_answers_minus_one)
{
	mppi::BankManager bank(2);
	EXPECT_EQ(mppi::Vst2Plugin::load_bank_from_rsc("no_such_bank", bank), -1);
	// A failed load leaves the bank with the programs it had.
	EXPECT_EQ(bank.get_nbr_prog(), 2);
}

// A bundle's bank folder, and bank files written and loaded from it one step
// after another.
struct BankStep
{
	char const* name;
	float written;  // negative: the file is left as it is
	bool old;       // written an hour back
	bool load;
	// How many bank files the load adds to the resource manager's count; 0 means that the bank
	// came from one already kept.
	int nbr_read;
	float expected;
};

void run_bank_steps(std::initializer_list<BankStep> step_list)
{
	plx_test::TempDir dir;
	std::string const bundle = dir.path() + "/B.vst";
	std::string const folder = bundle + "/Contents/Resources/btpb/";
	std::filesystem::create_directories(folder);
	// The bundle path and the resource method are set on process-wide singletons, so what the
	// manager keeps from one step is there for the next.
	sys::VarMac::use_instance().set_plugin_path(bundle);
	sys::ResourceManager& rsc = sys::ResourceManager::use_instance();
	rsc.set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	for (BankStep const& step : step_list)
	{
		std::filesystem::path const path = folder + step.name + ".btpb";
		if (step.written >= 0)
		{
			mppi::BankManager src = make_empty_bank(2, 3, 0);
			// A single marker value tells the versions of a file apart. The values used are exact
			// in binary, so they can be compared without a tolerance, and all the files have the
			// same size.
			src[1].set_param(2, step.written);
			ASSERT_EQ(0, mppi::BtpbFileOp::save_bank(path.c_str(), src));
			if (step.old)
			{
				// Moved back after saving, because a file changed moments ago is read again each
				// time. The new time still differs from that of an earlier rewrite, since the
				// clock has moved on.
				std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
			}
		}
		if (! step.load)
		{
			continue;
		}
		// The counter runs on through the whole process, so only the difference over this load is
		// compared.
		const std::int64_t before = rsc.get_nbr_files_read("BTPB");
		mppi::BankManager bank;
		ASSERT_EQ(0, mppi::Vst2Plugin::load_bank_from_rsc(step.name, bank));
		ASSERT_EQ(2, bank.get_nbr_prog());
		EXPECT_EQ(step.expected, bank[1].get_param(2)) << step.name;
		EXPECT_EQ(step.nbr_read, rsc.get_nbr_files_read("BTPB") - before) << step.name << " " << step.expected;
	}
}

// A factory bank file read before, unchanged since, is not read again; one
// rewritten in place (even to the same size) or changed moments ago is. A
// second file of the same bytes is not read whole.
TEST(Vst2PluginRsc, a_bank_file_is_read_again_only_once_changed)
{
	// The second name costs no read because its bytes match the first. After the rewrite to 0.75
	// without an old date, two loads read twice; with 0.5 and an old date, the second load is
	// free. The other name still gives 0.25, so a rewrite does not disturb the bank kept for it.
	run_bank_steps({
		{ "kept_a", 0.25f, true, true, 1, 0.25f }, { "kept_a", -1, true, true, 0, 0.25f },
		{ "kept_a", -1, true, true, 0, 0.25f },
		{ "kept_b", 0.25f, true, true, 0, 0.25f }, { "kept_b", -1, true, true, 0, 0.25f },
		{ "kept_a", -1, true, true, 0, 0.25f },
		{ "kept_a", 0.75f, false, true, 1, 0.75f }, { "kept_a", -1, false, true, 1, 0.75f },
		{ "kept_a", 0.5f, true, true, 1, 0.5f }, { "kept_a", -1, true, true, 0, 0.5f },
		{ "kept_b", -1, true, true, 0, 0.25f },
	});
}

// A bank file of the same bytes as the file of a kept bank takes that bank
// while both files are unchanged: a file of the same size and other bytes is
// read, and so is one of the bytes that a kept bank's file holds only since
// that bank was read.
TEST(Vst2PluginRsc, a_bank_file_of_the_same_bytes_as_a_kept_one_takes_its_bank)
{
	// same_a is rewritten to 0.5 but not loaded, so its kept bank still holds 0.25 and same_d must
	// be read. Loading same_a then costs nothing, as its bytes now match the file of same_d, while
	// same_b still gives 0.25.
	run_bank_steps({
		{ "same_a", 0.25f, true, true, 1, 0.25f }, { "same_b", 0.25f, true, true, 0, 0.25f },
		{ "same_c", 0.125f, true, true, 1, 0.125f },
		{ "same_a", 0.5f, true, false, 0, 0 }, { "same_d", 0.5f, true, true, 1, 0.5f },
		{ "same_a", -1, true, true, 0, 0.5f },
		{ "same_b", -1, true, true, 0, 0.25f }, { "same_c", -1, true, true, 0, 0.125f },
	});
}

// The factory bank comes from the first of its copies that reads: two
// resources, then a bank file. Each copy is written with its own value,
// damaged as the case says ("" good, "missing", "empty", "cut", "magic").
TEST(Vst2PluginRsc, a_factory_bank_that_does_not_read_gives_way_to_the_next_copy)
{
	struct Case
	{
		std::vector<std::string> damage;  // first resource, second, file
		int ret;
		float expected;                   // 0: the bank is left as it was
		// The expected log lines in order, with the file paths replaced by short words.
		std::vector<std::string> warnings;
	};
	char const* const first = "fb_first";
	char const* const second = "fb_second";
	for (Case const& c : {
		Case { { "", "", "" }, 0, 0.25f, {} },
		Case { { "cut", "", "" }, 0, 0.5f, { "Factory bank first not read: its bank is damaged (code -1007).",
			"Factory bank read from second in place of first." } },
		Case { { "empty", "magic", "" }, 0, 0.75f, { "Factory bank first not read: it is missing or empty (code -1).",
			"Factory bank second not read: it is no bank file (code -1010).", "Factory bank read from file in place of first." } },
		Case { { "missing", "cut", "cut" }, -1, 0, { "Factory bank first not read: it is missing or empty (code -1).",
			"Factory bank second not read: its bank is damaged (code -1007).",
			"BtpbFileOp::load_bank the bank file file is refused: it is shorter than its header says (code -1009)." } } })
	{
		plx_test::TempDir dir;
		std::string const bundle = dir.path() + "/B.vst";
		std::string const rsc = bundle + "/Contents/Resources/";
		std::filesystem::create_directories(rsc + "btpb");
		std::filesystem::create_directories(rsc + "banks");
		sys::VarMac::use_instance().set_plugin_path(bundle);
		sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
		// In the order in which the copies are tried; get_factory_bank_paths must list them the
		// same way.
		std::string const path_arr [3] = { rsc + "btpb/" + first + ".btpb", rsc + "btpb/" + second + ".btpb", rsc + "banks/F.jxv" };
		for (int i = 0; i < 3; ++i)
		{
			std::string const& damage = c.damage [size_t(i)];
			if (damage == "missing")
			{
				continue;
			}
			mppi::BankManager src = make_empty_bank(2, 3, 0);
			// The copies hold 0.25, 0.5 and 0.75, so the value loaded shows which of them was
			// used.
			src[1].set_param(2, 0.25f * float(i + 1));
			ASSERT_EQ(0, mppi::BtpbFileOp::save_bank(path_arr [i].c_str(), src));
			if (damage == "empty")
			{
				std::filesystem::resize_file(path_arr [i], 0);
			}
			else if (damage == "cut")
			{
				// Half the file keeps a valid beginning but loses data, unlike the empty file.
				std::filesystem::resize_file(path_arr [i], std::filesystem::file_size(path_arr [i]) / 2);
			}
			else if (damage == "magic")
			{
				// Opened for reading and writing, so the first four bytes are replaced and the
				// rest of the file stays; opening it for writing alone would empty it.
				std::fstream(path_arr [i], std::ios::in | std::ios::out | std::ios::binary).write("XXXX", 4);
			}
		}
		mppi::FactoryBankCopies const copies { { first, second }, "banks/F.jxv" };
		EXPECT_EQ(mppi::Vst2Plugin::get_factory_bank_paths(copies), std::vector<std::string>(path_arr, path_arr + 3));

		// Starts with one program while the files hold two, so the count shows whether the bank
		// was replaced.
		mppi::BankManager bank(1);
		plx_test::LogCapture log;
		EXPECT_EQ(c.ret, mppi::Vst2Plugin::load_factory_bank(copies, bank)) << c.damage[0];
		EXPECT_EQ(c.ret == 0 ? 2 : 1, bank.get_nbr_prog()) << c.damage[0];
		if (c.ret == 0)
		{
			EXPECT_EQ(c.expected, bank[1].get_param(2)) << c.damage[0];
		}
		std::vector<std::string> warnings;
		for (auto const& line : log.lines())
		{
			std::string msg = line.msg;
			// The temporary folder has a different path on each run, so the paths are replaced
			// before the messages are compared.
			for (auto const& [path, word] : { std::pair { path_arr [0], "first" }, { path_arr [1], "second" }, { path_arr [2], "file" } })
			{
				// Searching again from the start ends because the replacement words do not contain
				// the path.
				for (size_t pos = msg.find(path); pos != std::string::npos; pos = msg.find(path))
				{
					msg.replace(pos, path.size(), word);
				}
			}
			EXPECT_EQ(brn::zlog::Debugger::Level_WARNING, line.level) << msg;
			warnings.push_back(msg);
		}
		EXPECT_EQ(c.warnings, warnings) << c.damage[0];
	}
}

// A host scanning plug-ins opens an instance, asks everything and closes it
// without resuming: every opcode, with no pointer and with a zeroed buffer,
// with indexes in and out of range.
TEST(Vst2PluginScan, every_opcode_before_resume_then_close)
{
	mppi::MidiReceiverInterface receiver;
	for (bool with_ptr : { false, true })
	{
		// Each index runs on its own instance and is also passed as the value argument. There are
		// two parameters, so 0 and 1 are valid and -1 and 99999 are not.
		for (int32_t index : { 0, 1, -1, 99999 })
		{
			PartCount count;
			TestDsp* dsp_ptr = new TestDsp(count);
			dsp_ptr->add_param("A", 0, 1);
			dsp_ptr->add_param("B", 0, 7, true);
			// There is no host callback, so the plug-in must cope without one. Only the round with
			// index 1 gets a MIDI receiver, so both set-ups are covered.
			TestPlugin* plugin_ptr = new TestPlugin(nullptr, dsp_ptr, nullptr, make_empty_bank(2, 2, 8), (index == 1) ? &receiver : nullptr);
			AEffect* e = plugin_ptr->getAeffect();
			// Aligned and large, since the same buffer is offered to opcodes that expect different
			// structures or texts.
			alignas(16) unsigned char buf[4096];
			// Starts below zero and runs past the last opcode, so that unknown numbers are tried
			// on both sides.
			for (int32_t opcode = -2; opcode < EffOpcode_NBR_ELT + 20; ++opcode)
			{
				// Closing would delete the instance in the middle of the loop, and switching the
				// mains would resume it, which a scanning host does not do.
				if (opcode == EffOpcode_CLOSE || opcode == EffOpcode_MAINS_CHANGED)
				{
					continue;
				}
				// Zeroed before each call, because an earlier opcode may have written into it.
				std::memset(buf, 0, sizeof(buf));
				e->dispatcher(e, opcode, index, index, with_ptr ? buf : nullptr, 0.5f);
			}
			e->setParameter(e, index, 0.5f);
			(void)e->getParameter(e, index);
			// Audio is asked for with null channel lists before any resume, and the call must
			// return without touching them.
			e->processReplacing(e, nullptr, nullptr, 64);
			e->dispatcher(e, EffOpcode_CLOSE, 0, 0, nullptr, 0);
			EXPECT_EQ(count.dsp_deleted, 1);
		}
	}
}

}  // namespace
