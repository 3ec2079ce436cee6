#pragma once

namespace pengui
{

class ControlInterface;
class MessageInterface;

// What connects a control to the program: asked before a value changes,
// may reshape it, sees every message before and after the control.
class EventListenerInterface
{
public:
	EventListenerInterface() = default;
	EventListenerInterface(EventListenerInterface const&) = default;
	EventListenerInterface& operator=(EventListenerInterface const&) = default;
	virtual ~EventListenerInterface() = default;

	virtual void activate() = 0;
	virtual void deactivate() = 0;
	virtual bool can_num_val_be_changed(int priority) = 0;
	virtual bool reserve_num_val(int priority) = 0;
	virtual void release_num_val(int priority) = 0;
	virtual double change_num_val(double val, int priority) = 0;
	virtual double change_num_val_user(double val, int priority) = 0;
	virtual double change_num_val_auto(double val, int priority) = 0;
	virtual void send_custom_event(long code, void* data_ptr) = 0;
	virtual double convert_norm_val_to_ctrl_pos(double val) = 0;
	virtual double convert_ctrl_pos_to_norm_val(double pos) = 0;
	virtual void spy_message_pre(MessageInterface const& msg) = 0;
	virtual void spy_message_post(MessageInterface const& msg) = 0;
	virtual void set_ci(ControlInterface& ctrl) = 0;
	virtual ControlInterface* use_ci() const = 0;
};

}  // namespace pengui
