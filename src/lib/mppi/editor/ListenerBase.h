/*
 * Forwards a control's reserve, change and release requests to the host under the bound
 * parameter's index. Both set_host and associate_param must come first; until then requests are
 * refused or dropped. In the other direction, update_display sends the parameter's normalised
 * value to the control.
 */
#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class HostGuiInterface;
class MetaControlList;
class NormalizedParamInterface;

// Binds a control to one host parameter: user gestures become requests to
// the host GUI interface, which arbitrates them by priority.
class ListenerBase : public pengui::DefaultEventListener
{
public:
	ListenerBase() = default;
	~ListenerBase() override = default;

	bool can_num_val_be_changed(int priority) override;
	bool reserve_num_val(int priority) override;
	void release_num_val(int priority) override;
	double change_num_val_user(double val, int priority) override;

	virtual HostGuiInterface* get_host() const { return _host_ptr; }
	virtual void set_host(HostGuiInterface& host) { _host_ptr = &host; }
	virtual void associate_param(int index, NormalizedParamInterface& param);
	// Dereferences without a check, so associate_param must have run; a negative get_param_index()
	// tells that it has not.
	virtual const NormalizedParamInterface& use_param() const { return *_param_ptr; }
	virtual NormalizedParamInterface& use_param() { return *_param_ptr; }
	virtual void update_display();

	void set_meta_list(MetaControlList& list) { _mcl_ptr = &list; }
	MetaControlList* use_meta_list() const { return _mcl_ptr; }
	int get_param_index() const { return _index; }

private:
	bool is_bound() const { return _host_ptr != nullptr && _index >= 0; }

	// The pointers held here are not owned, so their objects must outlive their use by the
	// listener.
	MetaControlList* _mcl_ptr = nullptr;
	HostGuiInterface* _host_ptr = nullptr;
	int _index = -1;
	NormalizedParamInterface* _param_ptr = nullptr;
};

}  // namespace mppi
