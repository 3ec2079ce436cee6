#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class HPGuiCmdInterface;
class HPMetaControlList;
class NormalizedParamInterface;

// Binds a control to one hidden parameter. Hidden parameters are not
// arbitrated: every user change goes to the command interface whatever its
// priority.
class HPListenerBase : public pengui::DefaultEventListener
{
public:
	HPListenerBase() = default;
	~HPListenerBase() override = default;

	double change_num_val_user(double val, int priority) override;

	virtual HPGuiCmdInterface& get_cmd() const { return *_cmd_ptr; }
	virtual void set_cmd(HPGuiCmdInterface& cmd) { _cmd_ptr = &cmd; }
	virtual void associate_param(int index, NormalizedParamInterface& param);
	virtual const NormalizedParamInterface& use_param() const { return *_param_ptr; }
	virtual NormalizedParamInterface& use_param() { return *_param_ptr; }
	virtual void update_display();

	void set_meta_list(HPMetaControlList& list) { _mcl_ptr = &list; }
	HPMetaControlList* use_meta_list() const { return _mcl_ptr; }
	int get_param_index() const { return _index; }

private:
	HPMetaControlList* _mcl_ptr = nullptr;
	HPGuiCmdInterface* _cmd_ptr = nullptr;
	int _index = -1;
	NormalizedParamInterface* _param_ptr = nullptr;
};

}  // namespace mppi
