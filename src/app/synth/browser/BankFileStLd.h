#pragma once

#include "mppi/editor/PresetListenerBase.h"

#include <string>

namespace mppi
{
class BankManager;
}

namespace pengui
{
class TextBox;
}

class JxvPresetBrowserToolkit;
class JxvPresetStLdMgr;

// Moves programs between bank files and the plug-in's current bank and
// program, honouring the browser's store/load filter. The browser's load,
// save and tree listeners derive from it. Failures are shown in message
// boxes; a failed read changes nothing, a refused or failed write leaves
// the file as it was. Main thread.
//
// The toolkit must be a JxvPresetBrowserToolkit whose store/load manager is
// a JxvPresetStLdMgr, or the operations throw std::bad_cast.
class BankFileStLd : public mppi::PresetListenerBase
{
public:
	BankFileStLd() = default;
	~BankFileStLd() override = default;

	void set_cur_preset_name_tb(pengui::TextBox& tb) { _cur_preset_name_tb_ptr = &tb; }

	// 0, or the reader's code after an error box.
	int load_bank_from_file(mppi::BankManager& bank, std::string const& path);
	// 0, -1 when the user would not overwrite, or the writer's code after an
	// error box.
	int write_bank_to_file(mppi::BankManager const& bank, std::string const& path);
	void change_preset_dir(std::string const& path);

	void load_bank(std::string const& path, bool select_first_flag);
	void load_bank_preset(std::string const& path, int index);
	void save_bank(std::string const& path);
	void save_cur_preset(std::string const& path, int index);

	void do_load_bank(mppi::BankManager const& bank, bool select_first_flag);
	void do_load_preset(mppi::BankManager const& bank, int index, bool key_light_flag);
	void do_save_bank(mppi::BankManager& bank);
	void do_save_cur_preset(mppi::BankManager& bank, int index);

protected:
	JxvPresetBrowserToolkit& use_browser_toolkit();
	JxvPresetStLdMgr& use_jxv_stld_mgr();
	long get_mask();

private:
	void rescan_tree();

	pengui::TextBox* _cur_preset_name_tb_ptr = nullptr;
};
