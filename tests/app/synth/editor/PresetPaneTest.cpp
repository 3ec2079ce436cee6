/*
 * Drives the preset pane as a user would, through slot keys, mode and scope toggles, text boxes
 * and the menu, then checks what reached the bank, the playing program and the host. The rig keeps
 * the evidence: its log holds each bank sent, its LED record the keys lit in order, and its host
 * answers the current program. A press changes bank and program in place, so tests that compare
 * before and after copy them first. A store is complete when the press returns, while a load goes
 * through the interpolator and its values are checked after the morph timer has fired.
 */
#include "app/synth/support/PresetPaneBank.h"

#include "synth/editor/PresetAllListener.h"
#include "synth/editor/PresetMemListener.h"
#include "synth/editor/PresetNumberListener.h"

#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuListenerInterface.h"

#include <gtest/gtest.h>

#include <typeinfo>

using plx_test::PresetPaneRig;
using plx_test::author_of;
using plx_test::extra_bytes;
using plx_test::fill_pane_bank;
using plx_test::same_values;

namespace
{

// The editor's live sound, told apart from every slot.
void make_live_sound(PresetPaneRig& rig)
{
	mppi::DspInterface& dsp = *rig.dsp_f.dsp;
	// Index 0 and the parameters that do not glide keep the value they had; the others all go to
	// 0.25.
	for (int i = 1; i < dsp.get_nbr_param(); ++i)
	{
		if (plx_test::is_gliding(dsp, i))
		{
			dsp.get_param_ref(i).set_norm_val(0.25f);
		}
	}
	dsp.set_program_name("Live");
}

}  // namespace

TEST(PanePresetMgr, connecting_binds_one_listener_per_control_and_resets_the_morph_time)
{
	PresetPaneRig rig;
	PanePresetMgr& pane = rig.use_pane();
	JxvPresetPaneToolkit& toolkit = pane.use_toolkit();
	// Thirteen buttons against twelve numbered listeners: one button stands for no slot, so a loop
	// over slots has to stop at 11.
	ASSERT_EQ(13u, rig.panel.use_slot_buttons().size());
	ASSERT_EQ(12, toolkit.get_nbr_number_listeners());
	for (int slot = 0; slot < 12; ++slot)
	{
		// One listener exactly, since a second one on the same key would make a single press act
		// twice.
		ASSERT_EQ(1, rig.slot_button(slot).get_nbr_listeners());
		auto* const listener_ptr = dynamic_cast<PresetNumberListener*>(rig.slot_button(slot).get_listener());
		ASSERT_NE(nullptr, listener_ptr);
		EXPECT_EQ(slot, listener_ptr->get_number());
		EXPECT_EQ(listener_ptr, toolkit.use_number_listener(slot));
	}
	// Both sides of the valid range 0 to 11 give null, not a clamped or wrapped listener.
	EXPECT_EQ(nullptr, toolkit.use_number_listener(12));
	EXPECT_EQ(nullptr, toolkit.use_number_listener(-1));
	EXPECT_EQ(toolkit.use_all_listener(), rig.all_button().get_listener());
	EXPECT_EQ(toolkit.use_mem_listener(), rig.panel.use_mem_ctrl().get_listener());
	EXPECT_EQ(toolkit.use_scope_listener(), rig.panel.use_scope_ctrl().get_listener());
	EXPECT_EQ(toolkit.use_sel_listener(), rig.panel.use_menu_ctrl().get_listener());
	EXPECT_EQ(toolkit.use_name_tb_listener(), rig.panel.use_name_tb().get_listener());
	EXPECT_EQ(toolkit.use_time_display_listener(), rig.panel.use_time_tb().get_listener());
	EXPECT_EQ(toolkit.use_time_fader_listener(), rig.panel.use_fader().get_listener());
	EXPECT_EQ(12, toolkit.use_all_listener()->get_nbr_preset());

	// The same zero has to show in three places: the stored time, the fader and the text box.
	EXPECT_EQ(0.0f, rig.trans_time());
	EXPECT_EQ(0.0, rig.panel.use_fader().get_val());
	EXPECT_STREQ("0", rig.panel.use_time_tb().get_text());

	// A second connection with as many slots keeps the listeners; the
	// transition time goes back to 0 whatever it was.
	rig.type(rig.panel.use_time_tb(), "30");
	// Without a time that is really non-zero here, the 0 read after the second connection would
	// prove no reset.
	ASSERT_NEAR(30.0f, rig.trans_time(), 1e-3);
	PresetNumberListener* const first_ptr = toolkit.use_number_listener(0);
	rig.panel.init(*rig.gui);
	EXPECT_EQ(first_ptr, toolkit.use_number_listener(0));
	EXPECT_EQ(0.0f, rig.trans_time());
	EXPECT_STREQ("0", rig.panel.use_time_tb().get_text());
}

// Each row: the mode and scope toggles, then a click on a slot button.
TEST(PresetNumberListener, a_slot_click_loads_or_stores_as_the_toggles_say)
{
	struct Case
	{
		bool store_flag;
		bool part_flag;
		int slot;
	};
	// Both modes appear with both scopes, and slots 0 and 11 cover the two ends of the bank.
	const Case cases[] = {
		{ false, false, 3 },
		{ false, false, 0 },
		{ false, true, 2 },
		{ true, false, 5 },
		{ true, false, 11 },
		{ true, true, 7 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << (c.store_flag ? "store" : "load") << (c.part_flag ? " part " : " whole ") << c.slot);
		// A new rig for each row, because the log, the lights and the toggles would otherwise
		// carry over from the row before.
		PresetPaneRig rig;
		fill_pane_bank(rig);
		make_live_sound(rig);
		// Copies, not references: the press alters what the rig returns, and a reference would end
		// up compared with itself.
		const mppi::BankManager before = rig.bank();
		const mppi::ProgramSlot live = rig.dsp_program();
		// The listener reads both toggles when the key is pressed, so they have to be set first.
		rig.set_part_scope(c.part_flag);
		rig.set_store_mode(c.store_flag);
		EXPECT_EQ(c.store_flag, rig.all_button().is_enable());

		rig.press_slot(c.slot);

		EXPECT_EQ(c.slot, rig.cur_preset());
		// One press uses up store mode. The control falls back to 0 and the ALL key is disabled
		// with it, so the next click loads unless store mode is set again.
		EXPECT_EQ(0.0, rig.panel.use_mem_ctrl().get_val());
		EXPECT_FALSE(rig.all_button().is_enable());
		EXPECT_STREQ(rig.bank() [c.slot].get_name(), rig.panel.use_name_tb().get_text());
		// Whole programs light their key; part loads and stores leave the lights.
		EXPECT_EQ(c.part_flag ? std::vector<int>() : std::vector<int> { c.slot }, rig.led._resets);
		// A whole program's slot becomes the host's current program; a part
		// goes into the program playing, which stays current.
		EXPECT_EQ(c.part_flag ? 0.0 : double(c.slot), rig.answers._cur_program);
		if (c.store_flag)
		{
			// A part store merges into the slot, which keeps its name.
			const std::string name = c.part_flag ? before [c.slot].get_name() : "Live";
			EXPECT_EQ(name, rig.bank() [c.slot].get_name());
			// This holds for part stores too: once merged, the slot compares equal to the sound
			// that was playing.
			EXPECT_TRUE(same_values(live, rig.bank() [c.slot]));
			// Storing leaves the slot with no author, in either scope.
			EXPECT_EQ("", author_of(rig.bank() [c.slot]));
			for (int p = 0; p < 12; ++p)
			{
				// The extra bytes are compared with the stored slot, not with the earlier bank: a
				// store has to leave them alike in all twelve slots, including those whose values
				// it must not touch.
				EXPECT_EQ(extra_bytes(rig.bank() [c.slot]), extra_bytes(rig.bank() [p])) << p;
				if (p != c.slot)
				{
					EXPECT_TRUE(same_values(before [p], rig.bank() [p])) << p;
					EXPECT_STREQ(before [p].get_name(), rig.bank() [p].get_name());
				}
			}
			// One press sends one bank, and that bank already holds the stored slot under its
			// final name, so sending has to come after writing.
			ASSERT_EQ(1u, rig.log._banks.size());
			EXPECT_EQ(name, rig.log._banks [0] [c.slot].get_name());
			EXPECT_FALSE(rig.use_mgr().use_interpolator().is_interpolating());
		}
		else
		{
			EXPECT_TRUE(rig.log._banks.empty());
			// Transition time 0: the first tick lands on the slot.
			EXPECT_STREQ(before [c.slot].get_name(), rig.dsp_f.dsp->get_program_name().c_str());
			// The name has changed already, but the values wait for the timer. Its id has to be
			// read while the morph runs: the tick that lands on the slot also ends the timer,
			// which then reads -1.
			const int timer_id = rig.morph_timer_id();
			ASSERT_NE(-1, timer_id);
			ASSERT_TRUE(rig.win.fire_timer(timer_id));
			EXPECT_TRUE(same_values(before [c.slot], rig.dsp_program()));
			EXPECT_EQ(-1, rig.morph_timer_id());
			for (int p = 0; p < 12; ++p)
			{
				// Loading only reads the bank, so even the loaded slot keeps its values.
				EXPECT_TRUE(same_values(before [p], rig.bank() [p])) << p;
			}
		}
	}
}

TEST(PresetMemListener, store_mode_makes_the_all_button_usable)
{
	PresetPaneRig rig;
	PresetMemListener& mem = *rig.use_pane().use_toolkit().use_mem_listener();
	struct Step
	{
		double val;
		bool all_flag;
		PresetMemListener::Type type;
	};
	// The switch point lies above 0.49 and no higher than 0.7. NaN counts as store, which a test
	// of the form "below the limit means load" gives, as comparisons with NaN are false; turning
	// that test round would make NaN load. The repeated 0.0 checks that setting the same mode
	// twice changes nothing.
	const Step steps[] = {
		{ 1.0, true, PresetMemListener::Type_STORE },
		{ 0.0, false, PresetMemListener::Type_LOAD },
		{ 0.0, false, PresetMemListener::Type_LOAD },
		{ 0.7, true, PresetMemListener::Type_STORE },
		{ 0.49, false, PresetMemListener::Type_LOAD },
		{ std::nan(""), true, PresetMemListener::Type_STORE },
	};
	for (Step const& s : steps)
	{
		SCOPED_TRACE(s.val);
		rig.panel.use_mem_ctrl().set_val_user(s.val, 0);
		EXPECT_EQ(s.all_flag, rig.all_button().is_enable());
		EXPECT_EQ(s.type, mem.get_action_type());
	}
	// Now the other direction: setting the type from code moves the control to exactly 0 or 1, and
	// the ALL key follows as it does for the user.
	mem.set_action_type(PresetMemListener::Type_LOAD);
	EXPECT_EQ(0.0, rig.panel.use_mem_ctrl().get_val());
	mem.set_action_type(PresetMemListener::Type_STORE);
	EXPECT_EQ(1.0, rig.panel.use_mem_ctrl().get_val());
	EXPECT_TRUE(rig.all_button().is_enable());
}

TEST(PresetAllListener, all_stores_every_slot_after_ok_and_nothing_after_cancel)
{
	for (int answer : { 0, 1 })
	{
		SCOPED_TRACE(answer == 0 ? "OK" : "Cancel");
		PresetPaneRig rig;
		fill_pane_bank(rig);
		make_live_sound(rig);
		const mppi::BankManager before = rig.bank();
		rig.set_store_mode(true);
		// The box is answered inside the press, so the answer has to be waiting before it.
		rig.dialogs.push({ answer, "" });
		rig.press(rig.all_button());

		ASSERT_EQ(1u, rig.dialogs.use_seen().size());
		sys::DialogScript::Seen const& seen = rig.dialogs.use_seen() [0];
		EXPECT_EQ("Warning", seen.title);
		EXPECT_EQ("This will overwrite the whole meta-patch.\nAre you sure?", seen.text);
		EXPECT_EQ(int(sys::SimpleMessageBox::Type_OK_CANCEL), seen.type);
		// Button 1 is Cancel, so accepting the default overwrites nothing.
		EXPECT_EQ(1, seen.default_button);
		// Store mode ends with either answer; after Cancel the user has to choose it again.
		EXPECT_EQ(0.0, rig.panel.use_mem_ctrl().get_val());
		EXPECT_FALSE(rig.all_button().is_enable());
		if (answer == 0)
		{
			// Twelve sends, one after each slot, rather than a single one with the finished bank.
			ASSERT_EQ(12u, rig.log._banks.size());
			EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), rig.led._resets);
			// In ascending order: the k-th bank sent holds slots 0 .. k stored.
			EXPECT_STREQ("Live", rig.log._banks [4] [4].get_name());
			EXPECT_STREQ("Slot 5", rig.log._banks [4] [5].get_name());
			for (int p = 0; p < 12; ++p)
			{
				EXPECT_STREQ("Live", rig.bank() [p].get_name());
			}
		}
		else
		{
			EXPECT_TRUE(rig.log._banks.empty());
			EXPECT_TRUE(rig.led._resets.empty());
			for (int p = 0; p < 12; ++p)
			{
				EXPECT_TRUE(same_values(before [p], rig.bank() [p]));
				EXPECT_STREQ(before [p].get_name(), rig.bank() [p].get_name());
			}
		}
	}
}

// Before any slot was chosen the name goes to the slot of the host's
// current program, which takes the program playing: the bank saved next
// holds it under that name.
TEST(PresetNameTbListener, a_validated_name_renames_the_playing_program_and_the_slot_it_plays_in)
{
	struct Case
	{
		int cur;
		int host_program;
		std::string name;
		int renamed;
	};
	// With no slot chosen (-1) the host's program decides: 2 renames slot 2, while 40 lies past
	// the bank and renames no slot, only the playing program. With slot 4 chosen and the host on
	// 2, the chosen slot wins.
	const Case cases[] = {
		{ -1, 2, "Nobody's", 2 },
		{ -1, 40, "Nowhere", -1 },
		{ 4, 2, "Warm Pad", 4 },
		{ 0, 0, std::string(80, 'n'), 0 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.cur);
		PresetPaneRig rig;
		fill_pane_bank(rig);
		rig.answers._cur_program = c.host_program;
		// Set directly instead of by a press, which would also load the slot and change the
		// playing program.
		rig.use_mgr().use_stld_data().set_cur_preset_nbr(c.cur);
		mppi::ProgramSlot const playing = rig.dsp_program();
		std::string const& name = c.name;
		rig.type(rig.panel.use_name_tb(), name);
		EXPECT_EQ(name, rig.dsp_f.dsp->get_program_name());
		for (int p = 0; p < 12; ++p)
		{
			// A slot holds at most 63 characters of a name: the row with 80 letters expects 63 of
			// them in slot 0, while the playing program keeps all 80.
			const std::string want = (p == c.renamed) ? name.substr(0, 63) : "Slot " + std::to_string(p);
			EXPECT_EQ(want, rig.bank() [p].get_name()) << p;
		}
		if (c.cur < 0 && c.renamed >= 0)
		{
			EXPECT_TRUE(same_values(playing, rig.bank() [c.renamed]));
		}
		// A rename sends the bank once; if no slot took the name, nothing is sent.
		EXPECT_EQ(c.renamed >= 0 ? 1u : 0u, rig.log._banks.size());
		// Other events of the box do nothing.
		rig.panel.use_name_tb().set_text("ignored");
		rig.panel.use_name_tb().send_custom_event(pengui::TextBox::EVENT_CLICKED, nullptr);
		EXPECT_EQ(name, rig.dsp_f.dsp->get_program_name());
	}
}

TEST(PresetSelectorListener, the_menu_lists_every_slot_under_the_mode_and_checks_the_current_one)
{
	struct Case
	{
		bool store_flag;
		int cur;
		char const* title;
	};
	const Case cases[] = {
		{ false, -1, "Load preset" },
		{ false, 3, "Load preset" },
		{ true, 11, "Store preset" },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.cur);
		PresetPaneRig rig;
		fill_pane_bank(rig);
		// A name given just before the menu is built shows that labels come from the bank as it is
		// then.
		rig.bank() [9].set_name("Bells");
		rig.set_store_mode(c.store_flag);
		rig.use_mgr().use_stld_data().set_cur_preset_nbr(c.cur);
		PresetSelectorListener& sel = *rig.use_pane().use_toolkit().use_sel_listener();
		// Built twice on purpose: the second build has to replace the first. One title and twelve
		// slots make 13 nodes, where appending would give 26.
		sel.build_menu();
		sel.build_menu();
		pengui::MenuList& menu = sel.use_menu();
		ASSERT_EQ(13, menu.get_size());
		ASSERT_NE(nullptr, dynamic_cast<pengui::MenuDelimiter*>(menu.use_node(0)));
		EXPECT_STREQ(c.title, menu.use_node(0)->get_label());
		for (int slot = 0; slot < 12; ++slot)
		{
			// Node 0 is the title, so slot n sits at node n + 1. With -1 as the current slot no
			// item is checked.
			auto* const item_ptr = dynamic_cast<pengui::MenuItem*>(menu.use_node(slot + 1));
			ASSERT_NE(nullptr, item_ptr);
			EXPECT_EQ(slot == c.cur, item_ptr->is_checked()) << slot;
		}
		// Labels count from 1 and pad the number to two characters, so slot 0 reads " 1" and slot
		// 11 reads "12".
		EXPECT_STREQ(" 1 - Slot 0", menu.use_node(1)->get_label());
		EXPECT_STREQ("10 - Bells", menu.use_node(10)->get_label());
		EXPECT_STREQ("12 - Slot 11", menu.use_node(12)->get_label());

		// Choosing item 10 acts on slot 9 as a click on its button would.
		auto* const item_ptr = dynamic_cast<pengui::MenuItem*>(menu.use_node(10));
		item_ptr->use_listener()->act();
		EXPECT_EQ(9, rig.cur_preset());
		EXPECT_EQ(0.0, rig.panel.use_mem_ctrl().get_val());
		EXPECT_EQ(c.store_flag ? 1u : 0u, rig.log._banks.size());
		// The two flags have to differ: a load starts the interpolator and a store does not.
		EXPECT_NE(c.store_flag, rig.use_mgr().use_interpolator().is_interpolating());
		EXPECT_STREQ(rig.bank() [9].get_name(), rig.panel.use_name_tb().get_text());
		EXPECT_EQ(std::vector<int> { 9 }, rig.led._resets);
	}
}

TEST(PresetSelPaneListenerBase, a_slot_outside_the_bank_does_nothing)
{
	PresetPaneRig rig;
	fill_pane_bank(rig);
	rig.use_mgr().use_stld_data().set_cur_preset_nbr(2);
	rig.panel.use_name_tb().set_text("kept");
	PresetSelectorListener& sel = *rig.use_pane().use_toolkit().use_sel_listener();
	for (bool store_flag : { false, true })
	{
		rig.set_store_mode(store_flag);
		// One below the first slot, one past the last, and one far outside.
		for (int slot : { -1, 12, 1000 })
		{
			SCOPED_TRACE(slot);
			sel.load_or_store(slot);
			sel.load_interpolate(slot);
			sel.store(slot);
		}
		// A refused slot does not use up store mode, unlike a real store, which sets the control
		// back to 0.
		EXPECT_EQ(store_flag ? 1.0 : 0.0, rig.panel.use_mem_ctrl().get_val());
	}
	// A button whose listener never got a number.
	PresetNumberListener stray;
	// The loop above leaves store mode on, so this event would overwrite a slot if the missing
	// number passed for a valid one.
	stray.set_toolkit(rig.use_pane().use_toolkit());
	stray.set_preset_name_display(rig.panel.use_name_tb());
	stray.send_custom_event(0, nullptr);

	EXPECT_EQ(2, rig.cur_preset());
	EXPECT_STREQ("kept", rig.panel.use_name_tb().get_text());
	EXPECT_TRUE(rig.log._banks.empty());
	EXPECT_TRUE(rig.led._resets.empty());
	EXPECT_FALSE(rig.use_mgr().use_interpolator().is_interpolating());
}

TEST(PresetSelPaneListenerBase, a_listener_on_another_toolkit_fails_with_a_bad_cast)
{
	PresetPaneRig rig;
	// The toolkit has its manager and data, so only its type is wrong. The listener needs the
	// pane's own toolkit, and a failed cast to a reference throws where a cast to a pointer would
	// give null.
	mppi::PresetListenerToolkitBase other;
	other.set_stld_mgr(rig.use_mgr().use_stld_mgr());
	other.set_stld_data(rig.use_mgr().use_stld_data());
	PresetNumberListener listener;
	// The number has to be a valid slot, since one outside the bank does nothing and the cast
	// might never be reached.
	listener.set_number(1);
	listener.set_toolkit(other);
	EXPECT_THROW(listener.send_custom_event(0, nullptr), std::bad_cast);
}

// The LED request crosses to the audio thread, which lights the key at its
// next block while the editor is open.
TEST(PresetNumberListener, a_loaded_slot_lights_its_key_at_the_next_block)
{
	PresetPaneRig rig;
	mppi::VarnLedMgrInterface& led = rig.dsp_f.dsp->use_led_mgr();
	// Puts the DSP's own LED manager in place of the rig's recording one, so that the request
	// really crosses to the audio side.
	rig.use_pane().use_toolkit().set_led_mgr(led);
	ASSERT_EQ(0, rig.gui->open(nullptr));
	std::vector<float> out;
	rig.dsp_f.render(out, 64);
	// The second slot also shows that the key lit by the first goes dark.
	for (int slot : { 3, 10 })
	{
		SCOPED_TRACE(slot);
		rig.press_slot(slot);
		rig.dsp_f.render(out, 64);
		for (int key = 0; key < 12; ++key)
		{
			EXPECT_EQ(key == slot ? 1.0f : 0.0f, led.get_key_led_value(key)) << key;
		}
	}
}

// The host's current program lights its key and only it, whatever made it
// current; the lights show it too unless a preset key chose it, which set
// them itself.
TEST(PanePresetMgr, the_key_of_the_hosts_current_program_is_lit)
{
	PresetPaneRig rig;
	PanePresetMgr& pane = rig.use_pane();
	auto lit_keys = [&rig] {
		std::vector<int> lit;
		for (int slot = 0; slot < 12; ++slot)
		{
			if (rig.slot_button(slot).is_lit())
			{
				lit.push_back(slot);
			}
		}
		return lit;
	};
	EXPECT_TRUE(lit_keys().empty()) << "before the first tick";
	pane.follow_cur_program();
	EXPECT_EQ(std::vector<int> { 0 }, lit_keys());
	EXPECT_EQ(std::vector<int> { 0 }, rig.led._resets);
	rig.answers._cur_program = 5;
	// The second call finds the program unchanged and must not set the lights again, so 5 is
	// recorded once.
	pane.follow_cur_program();
	pane.follow_cur_program();
	EXPECT_EQ(std::vector<int> { 5 }, lit_keys());
	EXPECT_EQ((std::vector<int> { 0, 5 }), rig.led._resets);
	rig.press_slot(3);
	// The press has recorded 3 itself; following the program afterwards must not add a second 3.
	pane.follow_cur_program();
	EXPECT_EQ(std::vector<int> { 3 }, lit_keys());
	EXPECT_EQ((std::vector<int> { 0, 5, 3 }), rig.led._resets);
	EXPECT_FALSE(rig.all_button().is_lit());
	// A program the pane has no key for lights none.
	rig.answers._cur_program = 40;
	pane.follow_cur_program();
	EXPECT_TRUE(lit_keys().empty());
}
