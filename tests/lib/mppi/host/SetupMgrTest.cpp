/*
 * Drives the setup menu of a plug-in editor through its button and checks the effect on settings,
 * MIDI bindings, stored keys and dialogs. The fixture wires DSP, host, GUI and controls together,
 * and build puts a SetupMgr on top. _bw.choose displays the menu and picks the entry with the
 * given label; with an empty label it serves to refresh labels and marks that follow outside
 * state. _script holds the answers for coming dialogs, used in the order they were pushed, and
 * records each dialog shown. Some switches live in stores shared between instances, so tests set
 * those to a known state first.
 */
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "basic/str_fnc.h"
#include "brn/svnrev/SvnRev.h"
#include "mppi/midi/MidiAutoBindMgr.h"
#include "mppi/midi/PersistentMidiSettings.h"
#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SetupMLAutoloadSettings.h"
#include "mppi/host/SetupMgr.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/PersistentMouseSettings.h"
#include "sys/DialogScript.h"
#include "sys/PersistentKeyList.h"
#include "sys/fnc.h"

#include "lib/mppi/support/SetupFixture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

typedef sys::DialogScript::Answer Answer;

// Both _dsp and _ctrls are built with this count, so each parameter index has a knob.
constexpr int NBR_PARAM = 6;

// Keeps one text; a load takes the stored one.
class TextClient : public basic::SettingClientInterface
{
public:
	explicit TextClient(std::string key) : _key(std::move(key)) {}
	int save_settings(basic::ConfKeyMulti& root) override
	{
		root.add_unique(basic::ConfKeyData(_key.c_str(), _value.c_str()));
		return 0;
	}
	int load_settings(basic::ConfKeyMulti const& root) override
	{
		_value = root.get_key_str(_key);
		return 0;
	}
	std::string _key;
	std::string _value;
};

// Takes its text, then refuses the load when told to.
class FailingClient : public TextClient
{
public:
	using TextClient::TextClient;
	int load_settings(basic::ConfKeyMulti const& root) override
	{
		// The text is taken before the refusal, so this client has already changed when it reports
		// the error. It does the same when its previous settings are handed back.
		TextClient::load_settings(root);
		return _load_ret;
	}
	int _load_ret = 0;
};

// A null node gives a text of its own, so a failed lookup shows in the comparison and does not
// crash.
std::string label_of(pengui::MenuNodeInterface const* node_ptr)
{
	return (node_ptr != nullptr) ? node_ptr->get_label() : "(null)";
}

// Null when the node is not an item, such as a submenu. Callers use the result unchecked, so pos
// has to be that of an item.
pengui::MenuItem* item_at(pengui::MenuList& list, int pos)
{
	return dynamic_cast<pengui::MenuItem*>(list.use_node(pos));
}

// The root node with this label (labels of the editor's arguments are unique).
pengui::MenuNodeInterface* find_node(pengui::MenuList& list, std::string const& prefix)
{
	for (int pos = 0; pos < list.get_size(); ++pos)
	{
		// rfind from position 0 can match just at the start, which makes this a prefix test:
		// "Un-bind" also finds "Un-bind [P3 (CC 7)]". The first match wins, and submenus are not
		// searched.
		if (std::string(list.use_node(pos)->get_label()).rfind(prefix, 0) == 0)
		{
			return list.use_node(pos);
		}
	}
	return nullptr;
}

// Throws where find_node gives null, or when the label belongs to something other than an item.
// The framework reports the exception as a failure of the test, so callers can use the reference
// at once.
pengui::MenuItem& find_item(pengui::MenuList& list, std::string const& prefix)
{
	auto* item_ptr = dynamic_cast<pengui::MenuItem*>(find_node(list, prefix));
	if (item_ptr == nullptr)
	{
		throw std::runtime_error("no item " + prefix);
	}
	return *item_ptr;
}

pengui::MenuList& find_list(pengui::MenuList& list, std::string const& label)
{
	auto* list_ptr = dynamic_cast<pengui::MenuList*>(find_node(list, label));
	if (list_ptr == nullptr)
	{
		throw std::runtime_error("no list " + label);
	}
	return *list_ptr;
}

std::string get_key(std::string const& path, std::string const& key)
{
	sys::PersistentKeyList keys(path, true);
	// Stays in place when the read writes nothing, so an absent key differs from one holding an
	// empty text.
	std::string value = "(missing)";
	keys.get_key(key, value);
	return value;
}

void set_key(std::string const& path, std::string const& key, std::string const& value)
{
	sys::PersistentKeyList keys(path, true);
	// A failed ASSERT leaves this helper alone; the calling test is marked as failed but goes on.
	ASSERT_EQ(0, keys.set_key(key, value));
}

// An editor with six parameters, a MIDI manager over three inputs and two
// outputs, and the setup menu built as the editor's info panel builds it.
class SetupMgrTest : public ::testing::Test
{
protected:
	SetupMgrTest()
	{
		_dsp._settings.init(_dsp);
		_midi.connect_obj(_client, _dsp, _sel, _cmd);
		_midi.init();
		// The menu reaches the MIDI manager through the host. This must be set before build, since
		// init decides from it which MIDI entries are enabled.
		_host._midi_ptr = &_midi;
		_gui.set_host(_host);
		_gui.set_dsp(_dsp);
		_midi.use_persistent_midi_settings().set_autobind_mode(PersistentMidiSettings::AutobindMode_KEEP);
	}

	// May be called again within a test: the assignment destroys the old SetupMgr before init
	// attaches the new one to the same controls and button. References into the old menu are dead
	// from then on.
	void build(bool web_flag = true, bool nrpn_flag = false, bool updates_flag = false)
	{
		_setup = std::make_unique<SetupMgr>(web_flag, nrpn_flag);
		ASSERT_EQ(0, _setup->init(_gui, _ctrls._mcl, _bw._button, _jump, updates_flag));
	}

	pengui::MenuList& root() { return _setup->use_root_menu(); }

	plx_test::SetupDsp _dsp { NBR_PARAM };
	plx_test::MidiTrace _client;
	plx_test::PluginCmdRecorder _cmd;
	// Device ids are positions in these lists, from 0. The menus put "None" first, so id 1, "In
	// B", sits at menu position 2.
	plx_test::StubSelector _sel { { "In A", "In B", "In C" }, { "Out A", "Out B" } };
	MidiMgr _midi;
	plx_test::SetupHost _host;
	plx_test::SetupGui _gui;
	plx_test::EditorControls _ctrls { _dsp, _host, NBR_PARAM };
	plx_test::ButtonWindow _bw;
	plx_test::TestJump _jump;
	sys::DialogScript _script;
	plx_test::TempDir _dir;
	// Before the controls and the button go.
	std::unique_ptr<SetupMgr> _setup;
};

}  // namespace

TEST_F(SetupMgrTest, menu_reads_in_order_with_the_editors_arguments)
{
	build();
	pengui::MenuDelimiter own_delim;
	pengui::MenuItem own_item("High-Quality", false, true, false);
	_setup->add_menu_entry(own_delim);
	_setup->add_menu_entry(own_item);

	struct Row { const char* label; bool visible; bool disabled; };
	// The two empty labels differ: position 9 is the autoload entry, not yet displayed, and
	// position 20 the delimiter added above. "Updates..." is disabled because build passes false
	// for it by default. The AU and RTAS entries are in the menu from the start but hidden until
	// they are asked for.
	const Row rows[] = {
		{ "About...", true, false },
		{ "Brantel on the web", true, false },
		{ "Product info...", true, false },
		{ "Updates...", true, true },
		{ "Documentation...", true, false },
		{ "Presets...", true, false },
		{ "Settings", true, false },
		{ "Load...", true, false },
		{ "Save...", true, false },
		{ "", true, false },
		{ "Enhanced mouse mode", true, false },
		{ "MIDI", true, false },
		{ "Auto-bind", true, false },
		{ "Un-bind", true, false },
		{ "Input device", true, false },
		{ "Output device", true, false },
		{ "Audio Unit", false, false },
		{ "Old erroneous AU automation", false, false },
		{ "RTAS", false, false },
		{ "Show automated parameters", false, false },
		{ "", true, false },
		{ "High-Quality", true, false },
	};
	// Stops here on a mismatch, because the loop uses the same position for both lists.
	ASSERT_EQ(int(std::size(rows)), root().get_size());
	for (int pos = 0; pos < root().get_size(); ++pos)
	{
		SCOPED_TRACE(pos);
		pengui::MenuNodeInterface* node_ptr = root().use_node(pos);
		EXPECT_EQ(rows[pos].label, label_of(node_ptr));
		EXPECT_EQ(rows[pos].visible, node_ptr->is_visible());
		if (auto* item_ptr = dynamic_cast<pengui::MenuItem*>(node_ptr))
		{
			EXPECT_EQ(rows[pos].disabled, item_ptr->is_disable());
			EXPECT_TRUE(item_ptr->is_checkable());
			// Nodes 0 to 19 are the menu's own, and their items have a listener. An entry added
			// from outside is left without one.
			EXPECT_EQ(pos < 20, item_ptr->use_listener() != nullptr);
		}
	}
	// The menu holds the very object that was passed in, not a copy.
	EXPECT_EQ(&own_item, root().use_node(root().get_size() - 1));

	// The file dialog offers the settings files.
	auto const& filters = _setup->use_file_selector().get_filter_list();
	ASSERT_EQ(1u, filters.size());
	EXPECT_EQ("Brantel plug-in setting file (*.cfg.txt)", filters[0]._name);
	EXPECT_EQ("*.cfg.txt", filters[0]._pattern);
	EXPECT_EQ(0, _setup->use_file_selector().get_active_filter());
}

TEST_F(SetupMgrTest, variants_of_the_constructor_and_updates_flag)
{
	build(false, true, true);
	EXPECT_EQ(nullptr, find_node(root(), "Brantel on the web"));
	EXPECT_EQ(nullptr, find_node(root(), "Product info..."));
	EXPECT_EQ("About...", label_of(root().use_node(0)));
	// "Settings" right behind "About..." means that the updates, documentation and presets entries
	// are gone too.
	EXPECT_EQ("Settings", label_of(root().use_node(1)));
	// The NRPN entry follows the device menus and is enabled with a MIDI manager.
	pengui::MenuItem& nrpn = find_item(root(), "Old erroneous nrpn behaviour");
	// The last four nodes are the hidden AU and RTAS headings, each with its entry, so the NRPN
	// entry is fifth from the end and the output menu sixth.
	EXPECT_EQ(&find_list(root(), "Output device"), root().use_node(root().get_size() - 6));
	EXPECT_EQ(&nrpn, root().use_node(root().get_size() - 5));
	EXPECT_FALSE(nrpn.is_disable());

	// Replaces the menu; nrpn above refers to a destroyed item from here on.
	build(true, false, true);
	EXPECT_FALSE(find_item(root(), "Updates...").is_disable());
	EXPECT_EQ(nullptr, find_node(root(), "Old erroneous nrpn behaviour"));

	_setup->set_brantel_web_alt_text("Elsewhere");
	EXPECT_EQ("Elsewhere", label_of(root().use_node(1)));
	_setup->show_rtas_menu(true);
	EXPECT_TRUE(find_node(root(), "RTAS")->is_visible());
	EXPECT_TRUE(find_node(root(), "Show automated parameters")->is_visible());
	EXPECT_FALSE(find_node(root(), "Audio Unit")->is_visible());
}

// "hide_parameters" exactly 1 disables the settings and learn entries;
// with a MIDI manager, each display decides "Un-bind" anew.
TEST_F(SetupMgrTest, hidden_parameters_disable_settings_and_learn)
{
	const struct { double hide; bool disabled; } cases[] = { { 0.0, false }, { 0.5, false }, { 1.0, true }, { 2.0, false } };
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.hide);
		// Has to be set before build: the entries are checked below without any display, so init
		// has already read the property.
		_dsp._hide = c.hide;
		build();
		for (const char* label : { "Load...", "Save...", "Auto-bind" })
		{
			EXPECT_EQ(c.disabled, find_item(root(), label).is_disable()) << label;
		}
		// The autoload item has its label from the first display on.
		EXPECT_EQ(c.disabled, item_at(root(), 9)->is_disable());
		EXPECT_EQ(c.disabled, find_item(root(), "Un-bind").is_disable());
		// A controller id carries the controller number in its upper half: 7L << 16 is CC 7.
		ASSERT_EQ(0, _midi.associate_param(2, 7L << 16));
		// Touching the knob makes its parameter the one that "Un-bind" acts on. With it bound the
		// next display enables the entry, even in the row where init had disabled it.
		_ctrls.knob(2).activate();
		_bw.choose("");
		EXPECT_FALSE(find_item(root(), "Un-bind").is_disable());
		_midi.dissociate_param(2);
		_bw.choose("");
		EXPECT_TRUE(find_item(root(), "Un-bind").is_disable());
	}
}

TEST_F(SetupMgrTest, without_midi_manager_the_midi_entries_are_off)
{
	// Cleared before build, so init finds a host without a MIDI manager.
	_host._midi_ptr = nullptr;
	build(true, true);
	EXPECT_TRUE(find_item(root(), "Auto-bind").is_disable());
	EXPECT_TRUE(find_item(root(), "Un-bind").is_disable());
	EXPECT_TRUE(find_item(root(), "Old erroneous nrpn behaviour").is_disable());
	// The submenus are there but empty: without a manager not even "None" is offered.
	EXPECT_EQ(0, find_list(root(), "Input device").get_size());
	EXPECT_EQ(0, find_list(root(), "Output device").get_size());

	// The display leaves the MIDI entries alone, and their actions do nothing.
	_ctrls.knob(1).activate();
	_bw.choose("Auto-bind");
	EXPECT_EQ(1, _bw._nbr_shown);
	EXPECT_EQ("Auto-bind", label_of(find_node(root(), "Auto-bind")));
	EXPECT_EQ("Un-bind", label_of(find_node(root(), "Un-bind")));
	_bw.choose("Un-bind");
	_bw.choose("Old erroneous nrpn behaviour");
	EXPECT_TRUE(_script.use_seen().empty());
}

TEST_F(SetupMgrTest, added_entries_once_and_removed_only_when_added)
{
	build();
	const int base = root().get_size();
	pengui::MenuItem own("Select sample directory...", false, true, false);
	pengui::MenuItem stranger("Stranger", false, true, false);
	_setup->add_menu_entry(own);
	// Adding an entry that is already in the menu is ignored, so one removal is enough to take it
	// out again.
	_setup->add_menu_entry(own);
	EXPECT_EQ(base + 1, root().get_size());
	// Removing an entry that was never added must leave the others alone.
	_setup->remove_menu_entry(stranger);
	EXPECT_EQ(base + 1, root().get_size());
	_setup->remove_menu_entry(own);
	EXPECT_EQ(base, root().get_size());
	EXPECT_EQ(nullptr, find_node(root(), "Select sample directory..."));
}

TEST_F(SetupMgrTest, device_menus_list_none_then_devices_and_check_the_current)
{
	build();
	pengui::MenuList& in = find_list(root(), "Input device");
	pengui::MenuList& out = find_list(root(), "Output device");
	ASSERT_EQ(4, in.get_size());
	ASSERT_EQ(3, out.get_size());
	const char* in_labels[] = { "None", "In A", "In B", "In C" };
	for (int pos = 0; pos < 4; ++pos)
	{
		EXPECT_EQ(in_labels[pos], label_of(in.use_node(pos)));
	}
	EXPECT_EQ("Out B", label_of(out.use_node(2)));

	// The device is chosen behind the menu's back; the check mark follows at the next display.
	ASSERT_EQ(0, _sel.select_dev_in(1));
	_bw.choose("");
	const bool in_checked[] = { false, false, true, false };
	for (int pos = 0; pos < 4; ++pos)
	{
		EXPECT_EQ(in_checked[pos], item_at(in, pos)->is_checked()) << pos;
	}
	// No output has been chosen yet, so the mark stands at "None".
	EXPECT_TRUE(item_at(out, 0)->is_checked());
	EXPECT_FALSE(item_at(out, 1)->is_checked());

	// Choosing a device selects it; "None" selects none.
	_bw.choose("Out B");
	EXPECT_EQ(1, _sel.get_dev_out_cur_id());
	_bw.choose("");
	EXPECT_TRUE(item_at(out, 2)->is_checked());
	EXPECT_FALSE(item_at(out, 0)->is_checked());
	EXPECT_TRUE(_script.use_seen().empty());
}

TEST(SetupMgrNoDevice, a_selector_without_devices_offers_only_none)
{
	plx_test::SetupDsp dsp(2);
	plx_test::MidiTrace client;
	plx_test::PluginCmdRecorder cmd;
	// Built without the fixture, whose selector has fixed devices.
	plx_test::StubSelector sel({}, {});
	MidiMgr midi;
	midi.connect_obj(client, dsp, sel, cmd);
	midi.init();
	plx_test::SetupHost host;
	host._midi_ptr = &midi;
	plx_test::SetupGui gui;
	gui.set_host(host);
	gui.set_dsp(dsp);
	plx_test::EditorControls ctrls(dsp, host, 2);
	plx_test::ButtonWindow bw;
	plx_test::TestJump jump;
	SetupMgr setup(true, false);
	ASSERT_EQ(0, setup.init(gui, ctrls._mcl, bw._button, jump, false));
	bw.choose("");
	for (const char* label : { "Input device", "Output device" })
	{
		pengui::MenuList& list = find_list(setup.use_root_menu(), label);
		// Unlike the case without a MIDI manager, where the submenus stay empty, "None" is offered
		// and checked here.
		ASSERT_EQ(1, list.get_size());
		EXPECT_EQ("None", label_of(list.use_node(0)));
		EXPECT_TRUE(item_at(list, 0)->is_checked());
	}
}

// A device that cannot be opened: the previous one is taken back and the
// failure is shown with its code.
TEST_F(SetupMgrTest, a_device_that_fails_leaves_the_previous_one)
{
	build();
	ASSERT_EQ(0, _sel.select_dev_in(0));
	// Makes the selection of id 2, "In C", fail with -77, the code that the box has to show.
	_sel._fail_map[2] = -77;
	_bw.choose("In C");
	EXPECT_EQ(0, _sel.get_dev_in_cur_id());
	ASSERT_EQ(1u, _script.use_seen().size());
	EXPECT_EQ("Error", _script.use_seen()[0].title);
	EXPECT_EQ("Can't change MIDI device.\n\n\nCode -77", _script.use_seen()[0].text);
	EXPECT_EQ(sys::SimpleMessageBox::Type_OK, _script.use_seen()[0].type);
	_bw.choose("");
	pengui::MenuList& in = find_list(root(), "Input device");
	EXPECT_TRUE(item_at(in, 1)->is_checked());
	EXPECT_FALSE(item_at(in, 3)->is_checked());
}

TEST_F(SetupMgrTest, learn_labels_follow_candidate_arming_and_binding)
{
	build();
	pengui::MenuItem& ab = find_item(root(), "Auto-bind");
	pengui::MenuItem& ub = find_item(root(), "Un-bind");

	_bw.choose("");
	EXPECT_STREQ("Auto-bind", ab.get_label());
	EXPECT_FALSE(ab.is_checked());
	EXPECT_STREQ("Un-bind [no parameter selected]", ub.get_label());
	EXPECT_TRUE(ub.is_disable());

	// Armed before any knob was touched: the candidate is -1 and the label asks for a parameter.
	_bw.choose("Auto-bind");
	EXPECT_TRUE(_setup->use_midi_ab_mgr().is_autobind_activated());
	EXPECT_EQ(-1, _midi.get_autobind_param());
	_bw.choose("");
	EXPECT_STREQ("Auto-bind [now select a parameter]", ab.get_label());
	EXPECT_TRUE(ab.is_checked());

	// While armed, touching a knob sets the MIDI manager's target at once; the label catches up at
	// the next display.
	_ctrls.knob(3).activate();
	EXPECT_EQ(3, _midi.get_autobind_param());
	_bw.choose("");
	EXPECT_STREQ("Auto-bind [target : P3]", ab.get_label());
	EXPECT_STREQ("Un-bind [P3 (not binded)]", ub.get_label());
	EXPECT_TRUE(ub.is_disable());

	// The upper half of the id is the controller, the lower half a parameter number. Controllers
	// 99 and 101 are the MIDI selectors for NRPN and RPN, so (99L << 16) + 5 reads as NRPN 5 and
	// (101L << 16) + 300 as RPN 300.
	const struct { long ctrl_id; const char* label; } cases[] = {
		{ 7L << 16, "Un-bind [P3 (CC 7)]" },
		{ (99L << 16) + 5, "Un-bind [P3 (NRPN 5)]" },
		{ (101L << 16) + 300, "Un-bind [P3 (RPN 300)]" },
	};
	for (auto const& c : cases)
	{
		ASSERT_EQ(0, _midi.associate_param(3, c.ctrl_id));
		_bw.choose("");
		EXPECT_STREQ(c.label, ub.get_label());
		EXPECT_FALSE(ub.is_disable());
	}

	// Un-bind forgets the binding; disarming clears the MIDI manager's candidate.
	_bw.choose(ub.get_label());
	EXPECT_FALSE(_midi.is_autobinded(3));
	_bw.choose(ab.get_label());
	EXPECT_FALSE(_setup->use_midi_ab_mgr().is_autobind_activated());
	EXPECT_EQ(-1, _midi.get_autobind_param());
	_bw.choose("");
	// Disarming takes away the check mark and the manager's target, but the menu still remembers
	// knob 3 as the candidate, so the label keeps naming it.
	EXPECT_STREQ("Auto-bind [target : P3]", ab.get_label());
	EXPECT_FALSE(ab.is_checked());
	EXPECT_TRUE(_script.use_seen().empty());
}

TEST_F(SetupMgrTest, about_box_text)
{
	build();
	const std::string copyright = "Brantel\nwww.brantel.invalid\n";
	_setup->set_copyright_text(copyright);
	_bw.choose("About...");
	_setup->set_about_text("Beta build");
	_bw.choose("About...");

	ASSERT_EQ(2u, _script.use_seen().size());
	for (auto const& seen : _script.use_seen())
	{
		EXPECT_EQ("About...", seen.title);
		EXPECT_EQ(sys::SimpleMessageBox::Type_OK, seen.type);
	}
	// Name, version line, the build's year line, copyright, a blank line, the host's text.
	const std::string head = "Plexivo\nVersion  1.30."
		+ std::to_string(brn::svnrev::SvnRev::use_instance().get_rev_nbr()) + "\n\n(c) ";
	const std::string tail = "\n" + copyright + "\n\n";
	std::string const& plain = _script.use_seen()[0].text;
	// The year is the build's and not known here, so it counts as four characters of any value.
	// Once the total size is right, the positions given to substr below are valid.
	ASSERT_EQ(head.size() + 4 + tail.size() + std::string("Host line").size(), plain.size());
	EXPECT_EQ(head, plain.substr(0, head.size()));
	const std::string year = plain.substr(head.size(), 4);
	EXPECT_TRUE(std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) << year;
	EXPECT_EQ(tail + "Host line", plain.substr(head.size() + 4));
	EXPECT_EQ(head + year + tail + "Beta build\n\nHost line", _script.use_seen()[1].text);
}

TEST_F(SetupMgrTest, save_then_load_restores_every_client)
{
	build();
	TextClient a("alpha");
	TextClient b("beta");
	ASSERT_EQ(0, _dsp._settings.register_client(a));
	ASSERT_EQ(0, _dsp._settings.register_client(b));
	// The MIDI manager is a settings client as well, so its bindings travel in the same file.
	ASSERT_EQ(0, _dsp._settings.register_client(_midi));
	a._value = "one";
	b._value = "two";
	ASSERT_EQ(0, _midi.associate_param(4, 21L << 16));

	const std::string path = _dir.file("mine.cfg.txt");
	// In a file dialog, 1 means that the path was chosen and 0 that the user cancelled.
	_script.push(Answer { 1, path });
	_bw.choose("Save...");
	// A single dialog: with no file at the target there is no question about overwriting.
	EXPECT_TRUE(_script.use_seen().size() == 1 && _script.use_seen()[0].kind == "save");
	EXPECT_EQ("Save Setting File", _script.use_seen()[0].title);
	// A successful save records its path as the latest file, the one that autoload would use.
	EXPECT_EQ(path, _dsp._settings.use_autoload()->get_latest_config_file());

	a._value = "changed";
	b._value = "changed";
	_midi.dissociate_param(4);
	_script.push(Answer { 1, path });
	_bw.choose("Load...");
	ASSERT_EQ(2u, _script.use_seen().size());
	EXPECT_EQ("open", _script.use_seen()[1].kind);
	EXPECT_EQ("Load Setting File", _script.use_seen()[1].title);
	EXPECT_EQ("one", a._value);
	EXPECT_EQ("two", b._value);
	int ctrl_id = -1;
	EXPECT_TRUE(_midi.get_binded_cc(4, ctrl_id));
	// The binding comes back as the full id, with controller 21 in the upper half, not as the bare
	// number 21.
	EXPECT_EQ(21L << 16, ctrl_id);
	EXPECT_EQ(path, _dsp._settings.use_autoload()->get_latest_config_file());
	// No temporary file is left beside the target.
	int nbr_files = 0;
	for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator(_dir.path()))
	{
		++nbr_files;
	}
	EXPECT_EQ(1, nbr_files);
}

// Cancel and "No" change nothing and show nothing more.
TEST_F(SetupMgrTest, cancelled_dialogs_and_refused_overwrite_change_nothing)
{
	build();
	TextClient a("alpha");
	ASSERT_EQ(0, _dsp._settings.register_client(a));
	SettingAutoload& autoload = *_dsp._settings.use_autoload();
	const std::string kept = _dir.file("kept.cfg.txt");
	// Only the path is stored. No such file is needed, and a changed path below would show that a
	// cancelled dialog was recorded.
	ASSERT_EQ(0, autoload.set_latest_config_file(kept));

	_script.push(Answer { 0, "" });
	_bw.choose("Load...");
	_script.push(Answer { 0, "" });
	_bw.choose("Save...");
	EXPECT_EQ(2u, _script.use_seen().size());

	const std::string target = _dir.file("there.cfg.txt");
	std::ofstream(target) << "old contents\n";
	a._value = "new";
	// The answer codes depend on the dialog: 1 from the file dialog confirms the path, while the
	// buttons of the OK/Cancel box count from 0, so there 1 is Cancel.
	_script.push(Answer { 1, target });
	_script.push(Answer { 1, "" });     // Cancel
	_bw.choose("Save...");
	ASSERT_EQ(4u, _script.use_seen().size());
	sys::DialogScript::Seen const& conflict = _script.use_seen()[3];
	EXPECT_EQ("Conflict", conflict.title);
	EXPECT_EQ(target + "\nalready exists. Overwrite ?", conflict.text);
	EXPECT_EQ(sys::SimpleMessageBox::Type_OK_CANCEL, conflict.type);
	// Button 1 is Cancel, so the preselected choice keeps the file.
	EXPECT_EQ(1, conflict.default_button);
	std::string line;
	std::getline(std::ifstream(target) >> std::ws, line);
	EXPECT_EQ("old contents", line);
	EXPECT_EQ(kept, autoload.get_latest_config_file());

	_script.push(Answer { 1, target });
	_script.push(Answer { 0, "" });     // OK
	_bw.choose("Save...");
	// Two more dialogs, the file choice and the question; a successful save adds no box of its
	// own.
	EXPECT_EQ(6u, _script.use_seen().size());
	EXPECT_EQ(target, autoload.get_latest_config_file());
	// Changed after the save, so that "new" can only come from the overwritten file.
	a._value = "other";
	ASSERT_EQ(0, _dsp._settings.load_settings(target));
	EXPECT_EQ("new", a._value);
}

// A file that cannot be read or belongs to another plug-in reaches no
// client and is not recorded; the box gives the file and the code.
TEST_F(SetupMgrTest, failed_load_changes_nothing_and_says_why)
{
	build();
	TextClient a("alpha");
	ASSERT_EQ(0, _dsp._settings.register_client(a));
	a._value = "current";
	SettingAutoload& autoload = *_dsp._settings.use_autoload();
	const std::string kept = _dir.file("kept.cfg.txt");
	ASSERT_EQ(0, autoload.set_latest_config_file(kept));

	const std::string foreign = _dir.file("foreign.cfg.txt");
	{
		plx_test::SetupDsp other_dsp(1);
		other_dsp._name = "Other";
		other_dsp._settings.init(other_dsp);
		// Uses the same key as a, so nothing but the section of the file keeps "stolen" out.
		TextClient stolen("alpha");
		stolen._value = "stolen";
		ASSERT_EQ(0, other_dsp._settings.register_client(stolen));
		ASSERT_EQ(0, other_dsp._settings.save_settings(foreign));
	}

	const struct { std::string path; int code; } cases[] = {
		{ _dir.file("missing.cfg.txt"), basic::SettingMgrInterface::Err_FILE_OPEN_READ },
		{ foreign, SettingMgr::Err_OTHER_PLUGIN },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.path);
		const size_t before = _script.use_seen().size();
		_script.push(Answer { 1, c.path });
		_bw.choose("Load...");
		// Two dialogs per row: the file choice and the error box.
		ASSERT_EQ(before + 2, _script.use_seen().size());
		sys::DialogScript::Seen const& box = _script.use_seen().back();
		EXPECT_EQ("Error", box.title);
		EXPECT_EQ("Can't load configuration file\n" + c.path + "\n\nCode " + std::to_string(c.code), box.text);
		EXPECT_EQ(sys::SimpleMessageBox::Type_OK, box.type);
		EXPECT_EQ("current", a._value);
		EXPECT_EQ(kept, autoload.get_latest_config_file());
	}

	// A dialog failure is reported the same way.
	_script.push(Answer { 5, "" });
	_bw.choose("Load...");
	EXPECT_EQ("Error", _script.use_seen().back().title);
	EXPECT_EQ(0u, _script.use_seen().back().text.find("Can't load configuration file\n"));
	// A match by prefix, so codes such as -10 would pass as well as -1.
	EXPECT_NE(std::string::npos, _script.use_seen().back().text.find("\n\nCode -1"));
}

// A client refusing its part: the ones before it, and it, get their
// previous settings back.
TEST_F(SetupMgrTest, load_refused_by_a_client_leaves_every_client_as_it_was)
{
	build();
	TextClient a("alpha");
	FailingClient b("beta");
	TextClient c("gamma");
	// Registration order sets the scene: a takes its part before b refuses, and c comes after it.
	// The list type is spelled out because the three addresses have different types and could not
	// be deduced as one.
	for (basic::SettingClientInterface* client_ptr : std::initializer_list<basic::SettingClientInterface*> { &a, &b, &c })
	{
		ASSERT_EQ(0, _dsp._settings.register_client(*client_ptr));
	}
	a._value = "file a";
	b._value = "file b";
	c._value = "file c";
	const std::string path = _dir.file("file.cfg.txt");
	// Saved through the manager, not through the menu, so no dialog is used up.
	ASSERT_EQ(0, _dsp._settings.save_settings(path));
	SettingAutoload& autoload = *_dsp._settings.use_autoload();
	const std::string kept = _dir.file("kept.cfg.txt");
	ASSERT_EQ(0, autoload.set_latest_config_file(kept));

	a._value = "now a";
	b._value = "now b";
	c._value = "now c";
	// Set after the save, so just the load is refused.
	b._load_ret = -42;
	_script.push(Answer { 1, path });
	_bw.choose("Load...");
	// A client can be changed only through load_settings, so the old texts must have been captured
	// before the load and handed back. b refuses the second time too, and that must not stop the
	// restoring.
	EXPECT_EQ("now a", a._value);
	EXPECT_EQ("now b", b._value);
	EXPECT_EQ("now c", c._value);
	EXPECT_EQ(kept, autoload.get_latest_config_file());
	ASSERT_EQ(2u, _script.use_seen().size());
	EXPECT_EQ("Can't load configuration file\n" + path + "\n\nCode -42", _script.use_seen()[1].text);

	// The same file loads once b accepts it, so the refusal was the only obstacle, and now the
	// path is recorded.
	b._load_ret = 0;
	_script.push(Answer { 1, path });
	_bw.choose("Load...");
	EXPECT_EQ("file a", a._value);
	EXPECT_EQ("file b", b._value);
	EXPECT_EQ("file c", c._value);
	EXPECT_EQ(path, autoload.get_latest_config_file());
}

TEST_F(SetupMgrTest, save_error_is_shown_and_not_recorded)
{
	build();
	SettingAutoload& autoload = *_dsp._settings.use_autoload();
	const std::string kept = _dir.file("kept.cfg.txt");
	ASSERT_EQ(0, autoload.set_latest_config_file(kept));
	const std::string target = _dir.file("no_such_folder/x.cfg.txt");
	_script.push(Answer { 1, target });
	// The folder does not exist, so there is nothing to overwrite and no question: the file dialog
	// is followed by the error box alone.
	_bw.choose("Save...");
	ASSERT_EQ(2u, _script.use_seen().size());
	EXPECT_EQ("Error", _script.use_seen()[1].title);
	EXPECT_EQ(0u, _script.use_seen()[1].text.find("Can't save configuration file\n" + target + "\n\nCode -10"));
	EXPECT_EQ(kept, autoload.get_latest_config_file());
}

// The switch goes to the key store under the run's private configuration
// folder, and the label shows the latest file.
TEST_F(SetupMgrTest, autoload_switch_round_trips_through_the_key_store)
{
	build();
	SettingAutoload& autoload = *_dsp._settings.use_autoload();
	// The store outlives a single menu, so the switch is put in a known position first.
	ASSERT_EQ(0, autoload.enable_latest_config_file_autoloading(false));
	// Taken by position because the entry has no label before the first display.
	pengui::MenuItem& item = *item_at(root(), 9);
	std::string const config_home = std::getenv("XDG_CONFIG_HOME");
	// Makes sure that the keys go to the run's own folder and not into the user's configuration.
	EXPECT_EQ(0u, config_home.find(plx_test::get_run_root()));

	const std::string path = "/music/settings/mine.cfg.txt";
	ASSERT_EQ(0, autoload.set_latest_config_file(path));
	_bw.choose("");
	EXPECT_EQ("Autoload [" + path + "]", std::string(item.get_label()));
	EXPECT_FALSE(item.is_checked());

	_bw.choose(item.get_label());
	EXPECT_TRUE(autoload.is_latest_config_file_autoloading_enabled());
	_bw.choose("");
	EXPECT_TRUE(item.is_checked());
	// Another instance reads the same store.
	{
		// Keeps the default plug-in name, and so comes to the same place in the store.
		plx_test::SetupDsp other(1);
		other._settings.init(other);
		EXPECT_TRUE(other._settings.use_autoload()->is_latest_config_file_autoloading_enabled());
	}
	_bw.choose(item.get_label());
	EXPECT_FALSE(autoload.is_latest_config_file_autoloading_enabled());

	// The store is a file of the private configuration folder.
	bool found_flag = false;
	for (auto const& entry : std::filesystem::recursive_directory_iterator(config_home))
	{
		// The name of the store's file is not assumed: every regular file below the folder is
		// searched for the key.
		if (entry.is_regular_file())
		{
			std::ifstream in(entry.path());
			const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
			// Key names are kept without regard to case.
			found_flag = found_flag || basic::to_lcase(text).find("latestconfigautoload") != std::string::npos;
		}
	}
	EXPECT_TRUE(found_flag);
}

// The text shown has at most 64 characters. A path of 63 is shown whole, but one of 64 already
// becomes "..." and its last 61 characters, 3 + 61 = 64. The changing letters in p64 and p100 show
// that it is the end that is kept.
TEST(SetupMLAutoloadSettings, shown_path_keeps_the_end_of_long_paths)
{
	const std::string p63(63, 'a');
	const std::string p64 = std::string(3, 'b') + std::string(61, 'c');
	const std::string p100 = std::string(39, 'd') + std::string(61, 'e');
	const struct { std::string path; bool defined; std::string shown; } cases[] = {
		{ "", false, "Undefined" },
		{ "/x/y.cfg.txt", true, "/x/y.cfg.txt" },
		{ p63, true, p63 },
		{ p64, true, "..." + std::string(61, 'c') },
		{ p100, true, "..." + std::string(61, 'e') },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.shown, SetupMLAutoloadSettings::make_shown_path(c.path, c.defined)) << c.path.size();
		EXPECT_LE(c.shown.size(), 64u);
	}
}

TEST_F(SetupMgrTest, mouse_entry_switches_the_stored_behaviour)
{
	typedef pengui::PersistentMouseSettings Pms;
	build();
	// The settings object is shared by the whole process, so the test does not rely on what was
	// there before.
	Pms::get_instance().set_mouse_behaviour(Pms::MouseBehaviour_DEFAULT);
	pengui::MenuItem& item = find_item(root(), "Enhanced mouse mode");
	_bw.choose("");
	// The checked state stands for DEFAULT; picking the entry switches to COMPATIBILITY and clears
	// the mark.
	EXPECT_TRUE(item.is_checked());
	_bw.choose("Enhanced mouse mode");
	EXPECT_EQ(Pms::MouseBehaviour_COMPATIBILITY, Pms::get_instance().update_mouse_behaviour());
	_bw.choose("");
	EXPECT_FALSE(item.is_checked());
	_bw.choose("Enhanced mouse mode");
	EXPECT_EQ(Pms::MouseBehaviour_DEFAULT, Pms::get_instance().update_mouse_behaviour());
}

TEST_F(SetupMgrTest, nrpn_entry_switches_the_compatibility)
{
	typedef PersistentMidiSettings Pms;
	// Names the store of the MIDI settings before the menu is built on them.
	_midi.set_persistent_midi_settings("Plexivo");
	build(true, true);
	PersistentMidiSettings& settings = _midi.use_persistent_midi_settings();
	ASSERT_EQ(0, settings.set_nrpn_compatibility(Pms::NrpnCompatibility_STANDARD));
	pengui::MenuItem& item = find_item(root(), "Old erroneous nrpn behaviour");
	_bw.choose("");
	EXPECT_FALSE(item.is_checked());
	_bw.choose("Old erroneous nrpn behaviour");
	EXPECT_EQ(Pms::NrpnCompatibility_SWAPPED, settings.get_nrpn_compatibility());
	// The mark follows the choice at once, without another display in between.
	EXPECT_TRUE(item.is_checked());
	_bw.choose("Old erroneous nrpn behaviour");
	EXPECT_EQ(Pms::NrpnCompatibility_STANDARD, settings.get_nrpn_compatibility());
	EXPECT_FALSE(item.is_checked());
}

TEST_F(SetupMgrTest, au_entry_reads_its_key_case_insensitively)
{
	build();
	// The entry is hidden until this call.
	_setup->show_au_automation_compatibility(true);
	const std::string path = "Brantel/Plexivo";
	const char* key = "AU Auto Compatibility";
	pengui::MenuItem& item = find_item(root(), "Old erroneous AU automation");
	// A known value keeps its spelling in the store, whatever its case. An unknown or empty one
	// counts as unchecked, and the display writes "New" in its place.
	const struct { const char* stored; bool checked; const char* after; } cases[] = {
		{ "Old", true, "Old" },
		{ "old", true, "old" },
		{ "OLD", true, "OLD" },
		{ "New", false, "New" },
		{ "nEw", false, "nEw" },
		{ "maybe", false, "New" },
		{ "", false, "New" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.stored);
		set_key(path, key, c.stored);
		_bw.choose("");
		EXPECT_EQ(c.checked, item.is_checked());
		EXPECT_EQ(c.after, get_key(path, key));
	}
	// The last row left "New", so this choice switches to "Old", written in the standard spelling.
	_bw.choose("Old erroneous AU automation");
	EXPECT_EQ("Old", get_key(path, key));
	EXPECT_TRUE(item.is_checked());
	_bw.choose("Old erroneous AU automation");
	EXPECT_EQ("New", get_key(path, key));
	EXPECT_FALSE(item.is_checked());
}

TEST_F(SetupMgrTest, rtas_entry_switches_every_controls_mark)
{
	build();
	_setup->show_rtas_menu(true);
	const std::string path = "Brantel/Plexivo";
	const char* key = "RTAS show automation";
	// An unknown value is replaced by "Yes" at the display, so the marks are on by default, unlike
	// the AU entry, which falls back to the unchecked state.
	set_key(path, key, "garbage");
	pengui::MenuItem& item = find_item(root(), "Show automated parameters");
	_bw.choose("");
	EXPECT_EQ("Yes", get_key(path, key));
	EXPECT_TRUE(item.is_checked());
	for (int index = 0; index < NBR_PARAM; ++index)
	{
		// The top layer of a knob carries the automation mark, and the display itself applies the
		// switch to all of them.
		EXPECT_TRUE(_ctrls.knob(index).is_top_layer_enabled()) << index;
	}
	_bw.choose("Show automated parameters");
	EXPECT_EQ("No", get_key(path, key));
	EXPECT_FALSE(item.is_checked());
	for (int index = 0; index < NBR_PARAM; ++index)
	{
		EXPECT_FALSE(_ctrls.knob(index).is_top_layer_enabled()) << index;
	}
	// A change made directly in the store takes effect at the next display, for the entry and for
	// the knobs.
	set_key(path, key, "yES");
	_bw.choose("");
	EXPECT_TRUE(item.is_checked());
	EXPECT_TRUE(_ctrls.knob(0).is_top_layer_enabled());
}

// The editor may hold fewer meta controls than parameters, more, or some
// without a control: each is skipped, none is reached past the shorter count.
TEST(SetupMLRtasShowAuto, skips_missing_controls_and_stops_at_the_shorter_count)
{
	const struct { int nbr_param; int nbr_meta; } cases[] = { { 4, 6 }, { 6, 4 }, { 0, 3 } };
	for (auto const& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.nbr_param) + " " + std::to_string(c.nbr_meta));
		// Built with the larger count so that there is a parameter for each control; the list is
		// cut to nbr_param further down. For { 4, 6 } that is 6, then 4.
		plx_test::SetupDsp dsp(std::max(c.nbr_param, c.nbr_meta));
		plx_test::SetupHost host;
		plx_test::SetupGui gui;
		gui.set_host(host);
		gui.set_dsp(dsp);
		plx_test::EditorControls ctrls(dsp, host, c.nbr_meta);
		// One meta control without a control.
		ctrls._mcl[1] = MetaControl();
		dsp._param_list.resize(size_t(c.nbr_param));
		plx_test::ButtonWindow bw;
		plx_test::TestJump jump;
		SetupMgr setup(true, false);
		ASSERT_EQ(0, setup.init(gui, ctrls._mcl, bw._button, jump, false));
		setup.show_rtas_menu(true);
		set_key("Brantel/Plexivo", "RTAS show automation", "Yes");
		bw.choose("");
		for (int index = 0; index < c.nbr_meta; ++index)
		{
			// Knob 1 still exists, but its place in the meta control list was emptied, so the
			// switch cannot reach it. For { 4, 6 } and { 6, 4 } that leaves knobs 0, 2 and 3; for
			// { 0, 3 } none.
			const bool reached = index != 1 && index < c.nbr_param;
			EXPECT_EQ(reached, ctrls.knob(index).is_top_layer_enabled()) << index;
		}
	}
}

// Every web entry asks the jump for its kind of page.
TEST_F(SetupMgrTest, web_entries_ask_for_their_kind_of_page)
{
	build(true, false, true);
	const std::string bin = _dir.file("bin");
	std::filesystem::create_directories(bin);
	const std::string record = _dir.file("argv.txt");
	{
		std::ofstream script(bin + "/xdg-open");
		script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << record << "'\n"
		       << "printf '%s\\n' \"--$#\" >> '" << record << "'\n";
	}
	// Without the execute permission the search through PATH would pass over the script.
	std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
	const std::string old_path = std::getenv("PATH");
	// Placed in front, so the script is found before any installed xdg-open.
	setenv("PATH", (bin + ":" + old_path).c_str(), 1);

	const struct { const char* label; WebSiteJumpInterface::Type type; const char* tail; } cases[] = {
		{ "Product info...", WebSiteJumpInterface::Type_PRODUCT_INFO, "type=product" },
		{ "Updates...", WebSiteJumpInterface::Type_UPDATE, "type=product&action=update" },
		{ "Documentation...", WebSiteJumpInterface::Type_DOCUMENTATION, "type=product&action=documentation" },
		{ "Presets...", WebSiteJumpInterface::Type_PRESET, "type=product&action=preset" },
	};
	std::string expected;
	for (auto const& c : cases)
	{
		_bw.choose(c.label);
		// The editor does not wait for the opener; the test does.
		sys::wait_url_openers();
		ASSERT_FALSE(_jump._asked.empty());
		EXPECT_EQ(c.type, _jump._asked.back());
		// The "--1" after each address says that it came as a single argument. Waiting after each
		// choice also keeps the records in the order of the rows.
		expected += std::string("https://www.brantel.invalid/jump.php?") + c.tail + "\n--1\n";
	}
	// An address full of shell syntax is one argument and runs nothing.
	const std::string marker = _dir.file("marker");
	// Contains spaces, a command substitution, backquotes, a pipe and a redirection. Had a shell
	// read the address, the touch commands would have created the marker.
	_jump._fixed_url = "https://x.invalid/a b?q=$(touch " + marker + ");`touch " + marker + "`&r=1|x>" + marker;
	_bw.choose("Presets...");
	sys::wait_url_openers();
	expected += _jump._fixed_url + "\n--1\n";
	setenv("PATH", old_path.c_str(), 1);
	EXPECT_FALSE(std::filesystem::exists(marker));
	std::ifstream in(record);
	const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ(expected, got);
	EXPECT_TRUE(_script.use_seen().empty());
}

TEST(WebSiteJumpInterface, specific_variable_of_each_type)
{
	plx_test::TestJump jump;
	// Of these numbers, 3, 4 and 5 add an action to the address. 2 and the ones outside that
	// range, -1 among them, give an empty text.
	const struct { int type; const char* var; } cases[] = {
		{ 2, "" }, { 3, "action=update" }, { 4, "action=preset" }, { 5, "action=documentation" },
		{ 0, "" }, { 1, "" }, { 6, "" }, { -1, "" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.var, jump.get_specific_var(WebSiteJumpInterface::Type(c.type))) << c.type;
	}
}
