#pragma once

#include "mppi/hidden/HPGuiMgrInterface.h"

#include <thread>

namespace mppi
{

class HPMainMgrInterface;
class HPMetaControlList;
class ParamOutbox;

// The editor's GUI manager of the hidden parameters. A change that arrives
// on the editor's thread moves the control at once; one from any other
// thread waits in the hub's box and is shown by show_pending() from the
// editor's fast timer; the newest value wins.
class HPGuiMgr : public HPGuiMgrInterface
{
public:
	// Built on the editor's thread; meta_list is sized to the hidden
	// parameters the editor shows and keeps its size. outbox: the hub's,
	// which outlives this manager.
	HPGuiMgr(HPMainMgrInterface& hub, HPMetaControlList& meta_list, ParamOutbox& outbox);
	~HPGuiMgr() override = default;

	// Editor thread only.
	void show_pending();

	// HPCmdInterface
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override;
	// HPMgrInterface
	NormalizedParamInterface& use_param_ref(int index) override;
	const NormalizedParamInterface& use_param_ref(int index) const override;

private:
	void show(int index, float norm_val);

	HPMainMgrInterface& _hub;
	HPMetaControlList& _meta_list;
	const std::thread::id _editor_thread;
	ParamOutbox& _outbox;
};

}  // namespace mppi
