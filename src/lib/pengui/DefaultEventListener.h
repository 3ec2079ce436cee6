#pragma once

#include "pengui/EventListenerInterface.h"

namespace pengui
{

class MiscMgrInterface;

// Accepts every change and reservation whatever the priority; forwards
// final values and messages to its misc manager when it has one.
class DefaultEventListener : public EventListenerInterface
{
public:
	void activate() override {}
	void deactivate() override {}
	bool can_num_val_be_changed(int /*priority*/) override { return true; }
	bool reserve_num_val(int /*priority*/) override { return true; }
	void release_num_val(int /*priority*/) override {}
	double change_num_val(double val, int priority) override;
	double change_num_val_user(double val, int /*priority*/) override { return val; }
	double change_num_val_auto(double val, int /*priority*/) override { return val; }
	void send_custom_event(long /*code*/, void* /*data_ptr*/) override {}
	double convert_norm_val_to_ctrl_pos(double val) override { return val; }
	double convert_ctrl_pos_to_norm_val(double pos) override { return pos; }
	void spy_message_pre(MessageInterface const& msg) override;
	void spy_message_post(MessageInterface const& msg) override;
	void set_ci(ControlInterface& ctrl) override { _ctrl_ptr = &ctrl; }
	ControlInterface* use_ci() const override { return _ctrl_ptr; }

	virtual void set_misc_mgr(MiscMgrInterface& mgr);

private:
	ControlInterface* _ctrl_ptr = nullptr;
	MiscMgrInterface* _misc_mgr_ptr = nullptr;
};

}  // namespace pengui
