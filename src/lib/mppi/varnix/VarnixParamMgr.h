#pragma once

namespace pengui
{
class TextBox;
}

namespace mppi
{

class VarnixListenerBase;

// What the editor binds around one Varnix setting: its text boxes and the
// listeners of its knob and of its value box, so each listener can reach the
// others. Owns nothing; every pointer is null until set.
class VarnixParamMgr
{
public:
	VarnixParamMgr() = default;
	VarnixParamMgr(VarnixParamMgr const&) = delete;
	VarnixParamMgr& operator=(VarnixParamMgr const&) = delete;
	virtual ~VarnixParamMgr() = default;

	void set_tb_name(pengui::TextBox& tb) { _tb_name_ptr = &tb; }
	pengui::TextBox* use_tb_name_ptr() const { return _tb_name_ptr; }
	void set_tb_unit(pengui::TextBox& tb) { _tb_unit_ptr = &tb; }
	pengui::TextBox* use_tb_unit_ptr() const { return _tb_unit_ptr; }
	void set_tb_val(pengui::TextBox& tb) { _tb_val_ptr = &tb; }
	pengui::TextBox* use_tb_val_ptr() const { return _tb_val_ptr; }
	void set_ctrl_listener(VarnixListenerBase& listener) { _ctrl_listener_ptr = &listener; }
	VarnixListenerBase* use_ctrl_listener_ptr() const { return _ctrl_listener_ptr; }
	void set_tb_val_listener(VarnixListenerBase& listener) { _tb_val_listener_ptr = &listener; }
	VarnixListenerBase* use_tb_val_listener_ptr() const { return _tb_val_listener_ptr; }

private:
	pengui::TextBox* _tb_name_ptr = nullptr;
	pengui::TextBox* _tb_unit_ptr = nullptr;
	pengui::TextBox* _tb_val_ptr = nullptr;
	VarnixListenerBase* _ctrl_listener_ptr = nullptr;
	VarnixListenerBase* _tb_val_listener_ptr = nullptr;
};

}  // namespace mppi
